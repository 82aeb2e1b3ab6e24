import QtQuick
import Tanviro.Design

// The small badge that opens a card of the exam column: its text in `tone`
// on a capsule of the same colour, faint.
Rectangle {
    id: root

    property alias text: label.text
    property color tone: QVColor.accent
    property bool bold: true

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: QVColor.alpha(tone, 0.12)

    Text {
        id: label

        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: QVType.badge.pixelSize
        font.weight: root.bold ? Font.Bold : Font.DemiBold
        color: root.tone
    }
}
