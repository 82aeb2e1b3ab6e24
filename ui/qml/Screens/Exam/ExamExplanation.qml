import QtQuick
import Tanviro
import Tanviro.Design

// Under the answers once the question is graded: the circled 解, the verdict
// ("Correct!" or the right answer) and the service's explanation.
QVPaperCard {
    id: root

    required property ExamScreenModel screen
    readonly property string explanation: screen.explanation

    objectName: "examExplanation"
    radius: 7
    implicitHeight: row.implicitHeight + 32

    // The texts take the width beside the mark, so their wrapped height is
    // known before the card's: a row layout over them laid itself out twice.
    Item {
        id: row

        x: 16
        y: 16
        width: root.width - 32
        implicitHeight: Math.max(circle.implicitHeight, texts.implicitHeight)
        height: implicitHeight

        Rectangle {
            id: circle

            implicitWidth: Math.max(mark.implicitWidth, mark.implicitHeight) + 8
            implicitHeight: implicitWidth
            width: implicitWidth
            height: implicitHeight
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: QVColor.accent

            Text {
                id: mark

                anchors.centerIn: parent
                text: qsTr("解")
                font.family: QVType.japanese
                font.pixelSize: QVType.title.pixelSize
                font.weight: QVType.title.weight
                color: QVColor.accent
            }
        }
        Column {
            id: texts

            x: circle.width + 16
            width: row.width - x
            spacing: 4

            Text {
                objectName: "examVerdict"
                width: texts.width
                text: root.screen.verdictText
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: root.screen.verdictRight ? QVColor.matcha : QVColor.accent
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "examExplanationText"
                width: texts.width
                visible: root.explanation.length > 0
                text: root.explanation
                textFormat: Text.PlainText
                font: QVType.note
                color: QVColor.ink
                wrapMode: Text.Wrap
            }
        }
    }
}
