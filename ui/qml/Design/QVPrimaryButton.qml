import QtQuick

// The primary (prominent) button: the label in body semibold on the accent fill.
QVTactileButton {
    id: root

    property color tint: QVColor.accent

    implicitWidth: Math.max(120, label.implicitWidth + 32)
    implicitHeight: label.implicitHeight + 16 + 8

    background: Rectangle {
        radius: QVRadius.control
        color: root.tint

        QVFocusRing {
            control: root
        }
    }
    contentItem: Text {
        id: label

        text: root.text
        font.pixelSize: QVType.body.pixelSize
        font.weight: Font.DemiBold
        color: QVColor.accentInk
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
