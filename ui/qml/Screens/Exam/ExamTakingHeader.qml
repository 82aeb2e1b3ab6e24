import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The answer sheet's head: the question number, the chips (palette with the
// answered count, question type, "Review again" on a retake, the clock) and
// the progress bar, empty on the first question.
ColumnLayout {
    id: root

    required property ExamScreenModel screen
    readonly property ExamStore store: screen.store

    spacing: 8

    // The number at the start and the chips at the end of one line; where
    // the line holds not both, the chips go under the number, on more lines
    // where one cannot hold them.
    Item {
        id: head

        readonly property bool besides: width >= number.implicitWidth + 8 + chips.implicitWidth

        Layout.fillWidth: true
        implicitHeight: besides ? Math.max(number.implicitHeight, chips.height)
                                : number.implicitHeight + 8 + chips.height

        Text {
            id: number

            objectName: "examQuestionNumber"
            y: head.besides ? (head.height - height) / 2 : 0
            text: qsTr("QUESTION %1 / %2").arg(root.store.currentIndex + 1).arg(root.store.questionTotal)
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.DemiBold
            font.letterSpacing: 0.5
            color: QVColor.ink
        }
        FlowLayout {
            id: chips

            objectName: "examHeaderChips"
            x: head.besides ? head.width - chips.width : 0
            y: head.besides ? (head.height - chips.height) / 2 : number.implicitHeight + 8
            width: Math.min(chips.implicitWidth, head.width)
            height: chips.implicitHeight
            spacing: 8

            QVTactileButton {
                id: paletteChip

                objectName: "exam-sheet"
                text: root.store.answeredCount + "/" + root.store.questionTotal
                Accessible.name: qsTr("Question palette, %1 answered").arg(text)
                implicitWidth: background.implicitWidth
                implicitHeight: background.implicitHeight
                background: ExamChip {
                    symbol: "square.grid.3x3"
                    text: paletteChip.text

                    QVFocusRing {
                        control: paletteChip
                        radius2: parent.radius
                    }
                }
                contentItem: Item {}
                onClicked: root.screen.showSheet = true
            }
            ExamChip {
                objectName: "examTaskChip"
                visible: root.screen.hasQuestion
                symbol: "tag"
                text: root.screen.taskLabel
            }
            ExamChip {
                objectName: "examRetakeChip"
                visible: root.store.retakeMode
                symbol: "arrow.uturn.backward"
                text: qsTr("Review again")
            }
            ExamChip {
                objectName: "examClock"
                symbol: "timer"
                text: root.screen.clockText
            }
        }
    }
    Rectangle {
        objectName: "examProgress"
        readonly property real value: root.store.currentIndex / Math.max(root.store.questionTotal, 1)

        Layout.fillWidth: true
        implicitHeight: 4
        radius: 2
        color: QVColor.alpha(QVColor.inkSubtle, 0.14)

        Rectangle {
            width: parent.width * parent.value
            height: parent.height
            radius: 2
            color: QVColor.accent
        }
    }
}
