pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The exam set-up: level, question type, number of questions and grading
// mode, each written straight into the screen's exam and read back from it;
// "Start the exam", the wrong-answer book's retake at the level and the
// recent results with the level's record.
Item {
    id: root

    required property ExamScreenModel screen
    readonly property ExamStore store: screen.store
    readonly property var levels: ["N5", "N4", "N3", "N2", "N1"]
    readonly property var counts: [10, 15, 20, 30]

    objectName: "examSetupPage"

    component Caption: Text {
        textFormat: Text.PlainText
        font: QVType.micro
        color: QVColor.inkSubtle
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            x: 24
            y: 24
            width: scroll.availableWidth - 48
            spacing: 24

            ColumnLayout {
                spacing: 8

                Text {
                    text: qsTr("試験")
                    font: QVType.glyph
                    color: QVColor.alpha(QVColor.accent, 0.85)
                }
                Text {
                    text: qsTr("JLPT mock exams")
                    font: QVType.headline
                    color: QVColor.ink
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Questions drawn at random from the corpus — vocabulary, kanji, grammar, reading.")
                    font: QVType.caption
                    color: QVColor.inkSubtle
                    wrapMode: Text.Wrap
                }
            }
            ColumnLayout {
                spacing: 4

                Caption {
                    text: qsTr("LEVEL")
                }
                SegmentedControl {
                    objectName: "examLevelPicker"
                    label: qsTr("Level")
                    model: root.levels
                    currentIndex: root.levels.indexOf(root.store.level)
                    onActivated: index => root.store.level = root.levels[index]
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: root.screen.taskChips.length > 0
                spacing: 4

                Caption {
                    text: qsTr("QUESTION TYPE")
                }
                FlowLayout {
                    objectName: "examTaskChips"
                    Layout.fillWidth: true
                    spacing: 8

                    TaskChip {
                        objectName: "exam-task-all"
                        label: qsTr("Mixed")
                        selected: root.store.taskFilter === ""
                        onClicked: root.screen.chooseMixed()
                    }
                    Repeater {
                        model: root.screen.taskChips

                        TaskChip {
                            required property var modelData

                            objectName: "exam-task-" + modelData.task
                            label: modelData.label
                            count: modelData.count
                            selected: modelData.selected
                            onClicked: root.screen.chooseTask(modelData.task)
                        }
                    }
                }
            }
            ColumnLayout {
                spacing: 4

                Caption {
                    text: qsTr("QUESTIONS")
                }
                SegmentedControl {
                    objectName: "examCountPicker"
                    label: qsTr("Question")
                    model: root.counts.map(String)
                    currentIndex: root.counts.indexOf(root.store.questionCount)
                    onActivated: index => root.store.questionCount = root.counts[index]
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Caption {
                    text: qsTr("MODE")
                }
                SegmentedControl {
                    objectName: "examModePicker"
                    label: qsTr("Mode")
                    model: [qsTr("Instant grading"), qsTr("Submit whole exam")]
                    currentIndex: root.store.mode === "exam" ? 1 : 0
                    onActivated: index => root.store.mode = index === 1 ? "exam" : "practice"
                }
                Caption {
                    objectName: "examModeHint"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: root.store.mode === "exam"
                          ? qsTr("Fill the whole sheet then submit — change answers freely, just like the exam room.")
                          : qsTr("Each question grades instantly — answers lock after picking.")
                }
            }
            QVPrimaryButton {
                objectName: "examStart"
                Layout.fillWidth: true
                text: qsTr("Start the exam")
                symbol: "pencil.and.list.clipboard"
                onClicked: root.screen.startExam()
            }
            WrongBookButton {
                Layout.fillWidth: true
                visible: root.screen.bookCount > 0
                count: root.screen.bookCount
                onClicked: root.screen.retakeBook()
            }
            ColumnLayout {
                objectName: "examSetupHistory"
                Layout.fillWidth: true
                visible: root.screen.history.length > 0
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true

                    Caption {
                        Layout.fillWidth: true
                        text: qsTr("EXAM HISTORY")
                    }
                    Text {
                        objectName: "examRecord"
                        visible: text.length > 0
                        text: root.screen.recordText
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.micro.pixelSize
                        font.weight: Font.DemiBold
                        color: QVColor.matcha
                    }
                }
                Repeater {
                    model: root.screen.history

                    ExamHistoryRow {
                        required property var modelData

                        Layout.fillWidth: true
                        result: modelData
                    }
                }
            }
            Item {
                implicitHeight: 1
            }
        }
    }
}
