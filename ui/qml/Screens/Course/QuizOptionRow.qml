import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One answer of a lesson quiz question: its text and, once the question is
// picked, a check on the right answer and a cross on a wrong pick. Only an
// open row takes presses; a locked row keeps its colours. Space or Return
// presses it.
QVTactileButton {
    id: root

    required property int optionIndex
    required property string optionText
    required property int rowState // LessonQuizModel.RowState

    readonly property bool isRight: rowState === LessonQuizModel.Right
    readonly property bool isPickedWrong: rowState === LessonQuizModel.PickedWrong

    text: qsTr("Answer %1: %2").arg(optionIndex + 1).arg(optionText)
    enabled: rowState === LessonQuizModel.Open
    opacity: pressed ? 0.85 : 1
    implicitHeight: Math.max(44, label.implicitHeight + 16)

    background: Rectangle {
        radius: QVRadius.control
        color: root.isRight ? QVColor.alpha(QVColor.matcha, 0.15)
            : root.isPickedWrong ? QVColor.alpha(QVColor.sakura, 0.15) : "transparent"
        border.width: 1
        border.color: root.isRight ? QVColor.matcha
            : root.isPickedWrong ? QVColor.sakura : QVColor.alpha(QVColor.inkSubtle, 0.25)

        QVFocusRing {
            control: root
        }
    }
    contentItem: Item {
        RowLayout {
            id: label

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Text {
                Layout.fillWidth: true
                text: root.optionText
                textFormat: Text.PlainText
                font: QVType.note
                color: QVColor.ink
                wrapMode: Text.Wrap
            }
            QVIcon {
                objectName: "quizOptionSymbol"
                visible: root.isRight || root.isPickedWrong
                symbol: root.isRight ? "checkmark.circle.fill" : root.isPickedWrong ? "xmark.circle.fill" : ""
                color: root.isRight ? QVColor.matcha : QVColor.sakura
            }
        }
    }
}
