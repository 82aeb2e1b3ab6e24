import QtQuick

// The primary (prominent) button: the label in body semibold on the accent
// fill, after an optional symbol.
QVTactileButton {
    id: root

    property color tint: QVColor.accent
    property string symbol

    implicitWidth: Math.max(120, label.implicitWidth + 32)
    implicitHeight: label.implicitHeight + 16 + 8

    background: Rectangle {
        radius: QVRadius.control
        color: root.tint

        QVFocusRing {
            control: root
        }
    }
    contentItem: QVButtonLabel {
        id: label

        symbol: root.symbol
        text: root.text
        color: QVColor.accentInk
    }
}
