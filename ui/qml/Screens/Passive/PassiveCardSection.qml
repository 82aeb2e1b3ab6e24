import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The passive settings' card: the meaning quiz and its choices, and which
// parts of a card are shown.
ColumnLayout {
    id: root

    required property PassiveSettingsModel form

    spacing: 20

    SettingsGroup {
        Layout.fillWidth: true
        title: qsTr("Card mode")

        PassiveSwitchRow {
            objectName: "passive-quiz"
            title: qsTr("Meaning quiz")
            checked: root.form.quizMode
            onFlipped: on => root.form.quizMode = on
        }
        PassiveChoiceRow {
            objectName: "passive-choices"
            visible: root.form.quizMode
            title: qsTr("Choices")
            labels: [qsTr("3 choices"), qsTr("4 choices")]
            index: root.form.quizChoices - 3
            onChosen: choice => root.form.quizChoices = choice + 3
        }
        Text {
            objectName: "passive-quiz-note"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.bottomMargin: 6
            visible: root.form.quizMode
            text: qsTr("Correct → rated Good, wrong → rated Forgot. The card hides itself after answering.")
            font: QVType.micro
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
        }
    }
    SettingsGroup {
        Layout.fillWidth: true
        title: qsTr("Card content")

        PassiveSwitchRow {
            objectName: "passive-images"
            title: qsTr("Show images")
            checked: root.form.includeImage
            onFlipped: on => root.form.includeImage = on
        }
        PassiveSwitchRow {
            objectName: "passive-hanviet"
            title: qsTr("Show Sino-Vietnamese")
            checked: root.form.includeHanViet
            onFlipped: on => root.form.includeHanViet = on
        }
        PassiveSwitchRow {
            objectName: "passive-examples"
            title: qsTr("Show examples")
            checked: root.form.includeExample
            onFlipped: on => root.form.includeExample = on
        }
        PassiveSwitchRow {
            objectName: "passive-sound"
            title: qsTr("Sound")
            checked: root.form.soundEnabled
            onFlipped: on => root.form.soundEnabled = on
        }
    }
}
