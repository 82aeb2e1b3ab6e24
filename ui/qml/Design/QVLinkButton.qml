import QtQuick

// A borderless text button, with an optional symbol before its text.
QVTactileButton {
    id: root

    property color tint: QVColor.action
    property font textFont: QVType.caption
    property string symbol

    implicitWidth: content.implicitWidth + 8
    implicitHeight: content.implicitHeight + 6
    background: Item {
        QVFocusRing {
            control: root
        }
    }
    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        Row {
            id: content

            anchors.centerIn: parent
            spacing: 4

            QVIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.symbol.length > 0
                symbol: root.symbol
                size: root.textFont.pixelSize
                color: root.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                textFormat: Text.PlainText
                font: root.textFont
                color: root.tint
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
