import QtQuick
import Tanviro.Design

// A small capsule of the answer sheet's header: a symbol and a short text,
// never cut short.
Rectangle {
    id: root

    property string symbol
    property string text

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: QVColor.surface

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 4

        QVIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.symbol
            size: 11
            color: QVColor.inkSubtle
        }
        Text {
            objectName: "chipText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
