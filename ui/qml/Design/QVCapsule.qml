import QtQuick

// A short text on a capsule fill: badges such as "Learning" or a count.
Rectangle {
    id: root

    property alias text: label.text
    property alias font: label.font
    property alias textColor: label.color
    property real horizontalPadding: 8
    property real verticalPadding: 2

    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    radius: height / 2
    color: QVColor.accent

    Text {
        id: label

        anchors.centerIn: parent
        textFormat: Text.PlainText
        font: QVType.micro
        color: QVColor.accentInk
    }
}
