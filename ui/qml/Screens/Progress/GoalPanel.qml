import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The level's learned share with its bar, and the daily goal with its
// stepper (5 to 100 in steps of 5), which shows only its two buttons. Only a
// step the learner takes saves the goal: a stored goal off that grid is shown
// as it is, in the goal's text, and never rewritten.
Rectangle {
    id: root

    required property StatsGoal goal

    objectName: "goalPanel"
    implicitHeight: column.implicitHeight + 16
    radius: 8
    color: QVColor.surface
    border.width: 1
    border.color: QVColor.edge

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                text: root.goal.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.Bold
                color: QVColor.ink
            }
            Text {
                objectName: "goalPercent"
                text: root.goal.learnedPercent + "%"
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.Bold
                color: QVColor.accent
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 5
            radius: 2.5
            color: QVColor.alpha(QVColor.inkSubtle, 0.15)

            Rectangle {
                objectName: "goalFill"
                width: parent.width * root.goal.share
                height: parent.height
                radius: 2.5
                color: QVColor.accent
            }
        }
        RowLayout {
            Layout.fillWidth: true

            Text {
                objectName: "goalText"
                Layout.fillWidth: true
                text: Counts.text(root.goal.dailyGoal, qsTr("Goal: %1 card/day"), qsTr("Goal: %1 cards/day"))
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: QVType.levelBadge.pixelSize
                color: QVColor.inkSubtle
            }
            T.SpinBox {
                id: stepper

                objectName: "goalStepper"
                from: 5
                to: 100
                stepSize: 5
                editable: false
                activeFocusOnTab: true
                implicitWidth: 20 + 2 + 20
                implicitHeight: 20
                Accessible.name: qsTr("Daily goal")
                Component.onCompleted: value = root.goal.dailyGoal
                onValueModified: root.goal.dailyGoal = value

                // The label is empty and hidden: the goal's one figure is the text beside.
                contentItem: Item {}
                down.indicator: StepperButton {
                    x: 0
                    symbol: "−"
                    pressed: stepper.down.pressed
                    enabled: stepper.value > stepper.from
                }
                up.indicator: StepperButton {
                    x: stepper.width - width
                    symbol: "+"
                    pressed: stepper.up.pressed
                    enabled: stepper.value < stepper.to
                }
                background: Rectangle {
                    radius: 5
                    color: QVColor.canvas
                    border.width: 1
                    border.color: QVColor.edge

                    QVFocusRing {
                        control: stepper
                    }
                }

                Connections {
                    target: root.goal

                    function onDailyGoalChanged() {
                        stepper.value = root.goal.dailyGoal
                    }
                }
            }
        }
    }

    component StepperButton: Rectangle {
        property string symbol
        property bool pressed

        implicitWidth: 20
        implicitHeight: 20
        radius: 5
        color: pressed ? QVColor.alpha(QVColor.accent, 0.2) : "transparent"

        Text {
            anchors.centerIn: parent
            text: parent.symbol
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.Bold
            color: parent.enabled ? QVColor.ink : QVColor.alpha(QVColor.inkSubtle, 0.5)
        }
    }
}
