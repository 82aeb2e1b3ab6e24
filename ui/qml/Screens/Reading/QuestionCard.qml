pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One comprehension question: its number and text (with the translation when
// there is one), an answer row per option, marked at once on the first pick,
// and the explanation once answered.
QVPaperCard {
    id: root

    required property var question
    required property AnswerSheet sheet
    property string idPrefix: "reader"
    readonly property int qNo: question.qNo ?? 0
    readonly property bool answered: sheet.answeredCount >= 0 && sheet.answered(qNo)

    radius: 7
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                Layout.alignment: Qt.AlignTop
                text: qsTr("%1.").arg(root.qNo)
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.Bold
                color: QVColor.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: root.question.questionJa ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: QVType.japaneseSerif
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    color: QVColor.ink
                }
                Text {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.question.questionVi ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
            }
        }
        Repeater {
            model: root.question.options ?? []

            OMROptionRow {
                required index
                required property string modelData

                objectName: root.idPrefix + "-q" + root.qNo + "-opt" + index
                Layout.fillWidth: true
                optionText: modelData
                rowState: root.sheet.answeredCount >= 0
                          ? root.sheet.rowState(root.qNo, index, root.question.answerIndex ?? 0) : "neutral"
                onClicked: root.sheet.pick(root.qNo, index)
            }
        }
        Text {
            objectName: root.idPrefix + "-q" + root.qNo + "-explanation"
            Layout.fillWidth: true
            visible: root.answered && text.length > 0
            text: root.question.explanationVi ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            padding: 8
            font: QVType.note
            color: QVColor.inkSubtle

            Rectangle {
                z: -1
                anchors.fill: parent
                radius: 7
                color: QVColor.alpha(QVColor.surface, 0.6)
            }
        }
    }
}
