import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The settings preview's card player: the current card as the floating panel
// would show it with the settings on the form, then the meaning quiz or two
// grades and "Next card". Every action goes to the preview.
ColumnLayout {
    id: root

    required property PassivePreview preview
    required property PassiveSettingsModel form
    readonly property var card: preview.card
    readonly property bool quiz: form.quizMode && preview.quizOptions.length > 0

    spacing: 16

    PassivePlayerHeader {
        Layout.fillWidth: true
        level: root.card.level || ""
        expression: root.card.expression || ""
        autoAdvance: root.preview.autoAdvance
        onToggleAutoAdvance: root.preview.toggleAutoAdvance()
        onListen: root.preview.speakCurrent()
    }
    Item {
        objectName: "passive-preview-picture"
        Layout.fillWidth: true
        Layout.preferredHeight: 150
        visible: root.preview.imageSource.toString().length > 0 && picture.status !== Image.Error

        Rectangle {
            anchors.fill: parent
            radius: QVRadius.control
            color: QVColor.alpha(QVColor.canvas, 0.6)
            visible: picture.status === Image.Loading

            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
                palette.dark: QVColor.accent
            }
        }
        Image {
            id: picture

            anchors.fill: parent
            source: root.preview.imageSource
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            Accessible.ignored: true
        }
    }
    ColumnLayout {
        objectName: "passive-preview-word"
        Layout.fillWidth: true
        spacing: 4

        KaraokeText {
            objectName: "passive-preview-reading"
            Layout.fillWidth: true
            visible: (root.card.reading || "") !== "" && root.card.reading !== root.card.expression
            text: root.card.reading || ""
            watch: [root.preview.spokenWord, text]
            font: QVType.furigana
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        KaraokeText {
            objectName: "passive-preview-expression"
            Layout.fillWidth: true
            text: root.card.expression || ""
            watch: [root.preview.spokenWord, text]
            font: QVType.display
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        TapHandler {
            onTapped: root.preview.speakCurrent()
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: !root.form.quizMode
        spacing: 4

        Text {
            objectName: "passive-preview-meaning"
            Layout.fillWidth: true
            text: root.card.meaning || ""
            textFormat: Text.PlainText
            font: QVType.lead
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "passive-preview-hanviet"
            Layout.fillWidth: true
            visible: root.form.includeHanViet && (root.card.hanViet || "") !== ""
            text: qsTr("Sino-Vietnamese: %1").arg(root.card.hanViet || "")
            textFormat: Text.PlainText
            font: QVType.note
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
    PassivePlayerExample {
        Layout.fillWidth: true
        visible: root.form.includeExample && (root.card.exampleJa || "") !== ""
        example: root.card.exampleJa || ""
        translation: root.card.exampleVi || ""
    }
    GridLayout {
        objectName: "passive-preview-quiz"
        Layout.fillWidth: true
        visible: root.quiz
        columns: 2
        columnSpacing: 8
        rowSpacing: 8

        Repeater {
            model: root.preview.quizOptions

            PassiveQuizChoice {
                required property string modelData
                required property int index

                objectName: "passive-preview-choice-" + index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: modelData
                focusPolicy: Qt.StrongFocus
                tint: root.preview.quizPicked < 0 ? QVColor.action
                    : root.preview.isRightChoice(index) ? QVColor.matcha
                    : index === root.preview.quizPicked ? QVColor.sakura : QVColor.action
                onClicked: root.preview.answerQuiz(index)

                QVFocusRing {}
            }
        }
    }
    PassivePlayerGrades {
        Layout.fillWidth: true
        visible: !root.quiz
        onRate: grade => root.preview.rateCurrent(grade)
        onNext: root.preview.nextCard()
    }
}
