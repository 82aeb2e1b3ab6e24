import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// A question type in the exam column: "Selecting" when it is the type of the
// exam on hand, how many questions the service holds, its name at the level
// and the count the next exam asks for. The caller starts its exam on click.
ExamCard {
    id: root

    required property var card

    objectName: "examTypeCard-" + card.task
    text: card.title
    marked: card.selected

    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            ExamCardBadge {
                text: root.card.badge
                bold: false
                tone: root.marked ? QVColor.accent : QVColor.inkSubtle
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                text: root.card.countText
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
        Text {
            objectName: "typeTitle"
            Layout.fillWidth: true
            text: root.card.title
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.Bold
            color: QVColor.ink
            elide: Text.ElideRight
        }
        Text {
            text: root.card.subtitle
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
