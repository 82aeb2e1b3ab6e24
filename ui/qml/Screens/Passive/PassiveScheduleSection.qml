import QtQuick
import QtQuick.Layouts
import Tanviro

// The passive settings' pace: on or off, how often, how many a day, and the
// daily hours.
ColumnLayout {
    id: root

    required property PassiveSettingsModel form

    spacing: 20

    SettingsGroup {
        Layout.fillWidth: true
        title: qsTr("Passive learning")

        PassiveSwitchRow {
            objectName: "passive-enabled"
            title: qsTr("Enable floating cards")
            checked: root.form.cardsEnabled
            onFlipped: on => root.form.cardsEnabled = on
        }
        PassiveChoiceRow {
            objectName: "passive-pace"
            title: qsTr("Pace")
            labels: root.form.intervalLabels
            index: root.form.intervalIndex
            onChosen: choice => root.form.intervalIndex = choice
        }
        PassiveStepperRow {
            objectName: "passive-cap"
            title: qsTr("Daily limit")
            valueText: qsTr("Up to %1 cards/day").arg(root.form.dailyCap)
            value: root.form.dailyCap
            from: 10
            to: 200
            step: 10
            onStepped: cap => root.form.dailyCap = cap
        }
    }
    SettingsGroup {
        Layout.fillWidth: true
        title: qsTr("Time window")

        PassiveStepperRow {
            objectName: "passive-start"
            title: qsTr("Start")
            valueText: qsTr("%1:00").arg(root.form.startHour)
            value: root.form.startHour
            from: 0
            to: 23
            onStepped: hour => root.form.startHour = hour
        }
        PassiveStepperRow {
            objectName: "passive-end"
            title: qsTr("End")
            valueText: qsTr("%1:00").arg(root.form.endHour)
            value: root.form.endHour
            from: 0
            to: 23
            onStepped: hour => root.form.endHour = hour
        }
    }
}
