pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The graded exam: the score on a tilted seal, the verdict, three figures,
// the score per question type and the way on: retake the wrong answers,
// review the answers, a new exam.
Item {
    id: root

    required property ExamScreenModel screen

    objectName: "examResultPage"

    component Figure: ColumnLayout {
        id: figure

        property string label
        property string value

        Layout.fillWidth: true
        Layout.preferredWidth: 10
        spacing: 4

        // Filling texts let the figure take its share of the row: a layout
        // grows no wider than its children allow.
        Text {
            objectName: "figureValue"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: figure.value
            textFormat: Text.PlainText
            font: QVType.title
            color: QVColor.ink
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: figure.label
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            x: Math.max(24, (scroll.availableWidth - width) / 2)
            y: 24
            width: Math.min(560, scroll.availableWidth - 48)
            spacing: 24

            Item {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 32
                implicitWidth: 140
                implicitHeight: 140

                Rectangle {
                    anchors.fill: parent
                    radius: 70
                    rotation: -5
                    color: QVColor.accent

                    Text {
                        objectName: "examScore"
                        anchors.centerIn: parent
                        text: root.screen.scoreText
                        textFormat: Text.PlainText
                        font: QVType.display
                        color: QVColor.accentInk
                    }
                }
            }
            Text {
                objectName: "examResultVerdict"
                Layout.alignment: Qt.AlignHCenter
                text: root.screen.resultVerdict
                textFormat: Text.PlainText
                font: QVType.body
                color: QVColor.inkSubtle
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 24

                Figure {
                    objectName: "examFigureCorrect"
                    label: qsTr("CORRECT")
                    value: String(root.screen.correctCount)
                }
                Figure {
                    objectName: "examFigureMinutes"
                    label: qsTr("MINUTES")
                    value: root.screen.clockText
                }
                Figure {
                    objectName: "examFigureRate"
                    label: qsTr("RATE")
                    value: root.screen.rateText
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                Text {
                    text: qsTr("BY QUESTION TYPE")
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
                Repeater {
                    model: root.screen.typeScores

                    Rectangle {
                        id: typeScore

                        required property var modelData

                        objectName: "examTypeScore"
                        Layout.fillWidth: true
                        implicitHeight: typeRow.implicitHeight + 16
                        radius: QVRadius.control
                        color: QVColor.surface

                        RowLayout {
                            id: typeRow

                            anchors.fill: parent
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            Text {
                                Layout.fillWidth: true
                                text: typeScore.modelData.label
                                textFormat: Text.PlainText
                                font: QVType.caption
                                color: QVColor.ink
                                elide: Text.ElideRight
                            }
                            Text {
                                objectName: "typeScore"
                                text: typeScore.modelData.score
                                textFormat: Text.PlainText
                                font.pixelSize: QVType.caption.pixelSize
                                font.weight: Font.DemiBold
                                color: QVColor[typeScore.modelData.tone]
                            }
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                QVPrimaryButton {
                    objectName: "exam-retake-wrong"
                    Layout.fillWidth: true
                    visible: root.screen.wrongCount > 0
                    text: Counts.text(root.screen.wrongCount, qsTr("Review %1 wrong question"),
                                            qsTr("Review %1 wrong questions"))
                    symbol: "arrow.uturn.backward"
                    tint: QVColor.sakura
                    onClicked: root.screen.retakeWrong()
                }
                QVGlassButton {
                    objectName: "exam-review"
                    Layout.fillWidth: true
                    text: qsTr("Review answers")
                    symbol: "list.bullet.rectangle"
                    onClicked: root.screen.store.enterReview()
                }
                QVPrimaryButton {
                    objectName: "examNewExam"
                    Layout.fillWidth: true
                    text: qsTr("New exam")
                    symbol: "arrow.counterclockwise"
                    onClicked: root.screen.reset()
                }
            }
            Item {
                implicitHeight: 1
            }
        }
    }
}
