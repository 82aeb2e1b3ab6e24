import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The exam column's wrong-answer book at the level: a click retakes its
// questions in practice; sakura-bordered while such a retake runs.
ExamCard {
    id: root

    required property ExamScreenModel screen

    objectName: "exam-retake-wrong"
    text: qsTr("Review wrong answers (%1)").arg(screen.store.level)
    marked: screen.store.retakeMode
    markTone: QVColor.sakura
    onClicked: screen.retakeBook()

    contentItem: RowLayout {
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            Text {
                text: qsTr("WRONG-ANSWER BOOK")
                font: QVType.badge
                color: QVColor.sakura
            }
            Text {
                Layout.fillWidth: true
                text: root.text
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.Bold
                color: QVColor.ink
                wrapMode: Text.Wrap
            }
        }
        Rectangle {
            implicitWidth: count.implicitWidth + 16
            implicitHeight: count.implicitHeight + 6
            radius: height / 2
            color: QVColor.alpha(QVColor.sakura, 0.12)

            Text {
                id: count

                objectName: "wrongBookCount"
                anchors.centerIn: parent
                text: Counts.text(root.screen.bookCount, qsTr("%1 question"), qsTr("%1 questions"))
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.Bold
                color: QVColor.sakura
            }
        }
    }
}
