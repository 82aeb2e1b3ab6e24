import QtQuick

// A borderless text button.
QVTactileButton {
    id: root

    property color tint: QVColor.action
    property font textFont: QVType.caption

    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 6
    background: Item {
        QVFocusRing {
            control: root
        }
    }
    contentItem: Text {
        id: label

        text: root.text
        textFormat: Text.PlainText
        font: root.textFont
        color: root.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
