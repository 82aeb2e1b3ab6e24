import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// A past result in the exam column: "Reached" (matcha, from 60 % of at least
// one question) or "Done" (accent) with the score, the level and question
// type, the time and the day. Not clickable.
Rectangle {
    id: root

    required property var result

    objectName: "examHistoryCard-" + result.id
    implicitHeight: column.implicitHeight + 16
    radius: QVRadius.card
    color: QVColor.surface
    border.width: 1
    border.color: QVColor.edge

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            ExamCardBadge {
                objectName: "historyBadge"
                text: root.result.cardBadge
                tone: QVColor[root.result.cardTone]
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "historyScore"
                text: root.result.cardScore
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                color: QVColor[root.result.cardTone]
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.result.cardTitle
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.ink
            elide: Text.ElideRight
        }
        Text {
            text: root.result.cardLine
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
