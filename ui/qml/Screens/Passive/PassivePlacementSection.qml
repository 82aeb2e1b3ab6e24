import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The passive settings' panel: where it sits and how long an unanswered card
// stays; then how cards are picked.
ColumnLayout {
    id: root

    required property PassiveSettingsModel form

    spacing: 20

    SettingsGroup {
        Layout.fillWidth: true
        title: qsTr("Panel")

        PassiveChoiceRow {
            objectName: "passive-position"
            title: qsTr("Position")
            labels: root.form.positionLabels
            index: root.form.positionIndex
            onChosen: choice => root.form.positionIndex = choice
        }
        PassiveChoiceRow {
            objectName: "passive-dwell"
            title: qsTr("Display duration")
            labels: root.form.dwellLabels
            index: root.form.dwellIndex
            onChosen: choice => root.form.dwellIndex = choice
        }
        Text {
            objectName: "passive-dwell-note"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.bottomMargin: 6
            visible: root.form.dwellSeconds > 0 && root.form.quizMode
            text: qsTr("When time runs out unanswered cards pass by — nothing is recorded.")
            font: QVType.micro
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
        }
    }
    Text {
        objectName: "passive-about"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        text: qsTr("Cards are picked by forgetting risk (FSRS), not at random. Cards appear in a panel without taking focus.")
        font: QVType.caption
        color: QVColor.inkSubtle
        wrapMode: Text.Wrap
    }
}
