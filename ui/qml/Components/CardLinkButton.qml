import QtQuick
import Tanviro.Design

// A small borderless button of the card's back: a symbol and a title in the
// action colour (listen buttons).
QVTactileButton {
    id: root

    property string symbol
    property color tint: QVColor.action
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    returnFirst: true
    contentItem: Row {
        spacing: 3

        QVIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.symbol
            size: 11
            color: root.tint
            visible: root.symbol.length > 0
        }
        Text {
            text: root.text
            textFormat: Text.PlainText
            font: QVType.micro
            color: root.tint
        }
    }
    background: Item {
        QVFocusRing {
            control: root
            radius2: 4
        }
    }
}
