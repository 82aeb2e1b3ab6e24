pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The lesson's quiz: the count line when questions are left out, then one
// card per shown question with its answer rows. The first pick of a
// question locks it: the rows show the right answer and a wrong pick, none
// takes a press, and the explanation shows in matcha or sakura. Picks live
// as long as the section: a section made afresh starts with none.
ColumnLayout {
    id: root

    required property LessonWorkspaceModel workspace
    readonly property LessonQuizModel quiz: LessonQuizModel {
        workspace: root.workspace
    }

    objectName: "lessonQuiz"
    spacing: 16

    Text {
        objectName: "quizCountLine"
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.quiz.countLine
        textFormat: Text.PlainText
        font: QVType.micro
        color: QVColor.inkSubtle
        horizontalAlignment: Text.AlignHCenter
    }
    Repeater {
        model: root.quiz

        delegate: LessonCardFrame {
            id: card

            required property int index
            required property string header
            required property string question
            required property var options
            required property var optionStates
            required property bool answered
            required property string explanation
            required property bool explanationRight

            objectName: "quiz-question-" + index
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                text: card.header
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                font.letterSpacing: 1
                color: QVColor.inkSubtle
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "quizQuestionText"
                Layout.fillWidth: true
                text: card.question
                textFormat: Text.PlainText
                font.pixelSize: QVType.note.pixelSize
                font.weight: Font.Medium
                color: QVColor.ink
                wrapMode: Text.Wrap
            }
            Repeater {
                model: card.options

                delegate: QuizOptionRow {
                    required property int index
                    required property string modelData

                    objectName: "quiz-option-" + card.index + "-" + index
                    Layout.fillWidth: true
                    optionIndex: index
                    optionText: modelData
                    rowState: card.optionStates[index] ?? LessonQuizModel.Open
                    onClicked: root.quiz.pick(card.index, index)
                }
            }
            Text {
                objectName: "quizExplanation"
                Layout.fillWidth: true
                visible: card.answered
                topPadding: 4
                text: card.explanation
                textFormat: Text.PlainText
                font: QVType.caption
                color: card.explanationRight ? QVColor.matcha : QVColor.sakura
                wrapMode: Text.Wrap
            }
        }
    }
}
