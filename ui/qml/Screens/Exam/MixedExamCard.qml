import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The exam column's mixed exam: what it is or how far the mixed exam on hand
// has come, its title, the question counts and a progress bar. A click
// starts a new mixed exam at once.
ExamCard {
    id: root

    required property ExamScreenModel screen
    readonly property var card: screen.mixedCard

    objectName: "examMixedCard"
    text: card.title ?? ""
    marked: screen.mixedSelected
    onClicked: screen.startMixed()

    contentItem: ColumnLayout {
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            ExamCardBadge {
                objectName: "mixedBadge"
                text: root.card.badge ?? ""
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "mixedStatus"
                text: root.card.status ?? ""
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                color: root.marked ? QVColor.accent : QVColor.inkSubtle
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.card.title ?? ""
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.Bold
            color: QVColor.ink
            elide: Text.ElideRight
        }
        Text {
            objectName: "mixedCounts"
            text: root.card.counts ?? ""
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        Rectangle {
            id: track

            Layout.fillWidth: true
            implicitHeight: 4
            radius: 2
            color: QVColor.alpha(QVColor.inkSubtle, 0.14)

            Rectangle {
                objectName: "mixedProgress"
                width: track.width * (root.card.progress ?? 0)
                height: parent.height
                radius: 2
                color: QVColor.accent
            }
        }
    }
}
