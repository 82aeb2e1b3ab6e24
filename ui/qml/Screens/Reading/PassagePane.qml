pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One reading passage under its topic: the text (lit while it is spoken),
// Listen, "Look up word" and the translation switch, a card per question
// and, once every question is answered, the banner with the score. Its
// answers live as long as the pane; the speech stops when the pane goes.
Flickable {
    id: root

    required property var passage
    required property PracticeListModel list
    property bool showVi: false
    readonly property alias lookUp: lookUp
    readonly property string passageJa: passage.passageJa ?? ""
    readonly property bool speaking: JapaneseTTS.speakingText === passageJa

    objectName: "passagePane"
    Accessible.name: passage.topic ?? ""
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Component.onDestruction: if (list) list.stopSpeech()

    AnswerSheet {
        id: answerSheet

        questions: root.passage.questions ?? []
    }

    ColumnLayout {
        id: column

        x: 16
        y: 16
        width: root.width - 32
        spacing: 24

        PaneTitle {
            objectName: "readerTopic"
            Layout.fillWidth: true
            text: root.passage.topic ?? ""
        }
        QVPaperCard {
            objectName: "readerPassageCard"
            Layout.fillWidth: true
            radius: 10
            implicitHeight: card.implicitHeight + 48

            ColumnLayout {
                id: card

                anchors.fill: parent
                anchors.margins: 24
                spacing: 16

                // The level, then the three buttons, which wrap onto a
                // second line where the card is too narrow for one.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Item {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: level.implicitWidth
                        implicitHeight: listen.implicitHeight

                        Row {
                            id: level

                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8

                            QVIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "bookmark"
                                size: 11
                                color: QVColor.accent
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.passage.level ?? ""
                                textFormat: Text.PlainText
                                font: QVType.micro
                                color: QVColor.accent
                            }
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    FlowLayout {
                        objectName: "readerActions"
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        spacing: 8

                        QVGlassButton {
                            id: listen

                            objectName: "reader-tts"
                            text: qsTr("Listen to lesson")
                            symbol: root.speaking ? "stop.fill" : "speaker.wave.2"
                            labelFont: QVType.caption
                            onClicked: root.speaking ? root.list.stopSpeech() : root.list.speak(root.passageJa)
                        }
                        QVGlassButton {
                            objectName: "reader-annotate"
                            text: qsTr("Look up word")
                            symbol: "text.magnifyingglass"
                            labelFont: QVType.caption
                            onClicked: lookUp.open()
                        }
                        QVGlassButton {
                            objectName: "reader-translate"
                            text: root.showVi ? qsTr("Hide translation") : qsTr("Translate")
                            symbol: "translate"
                            labelFont: QVType.caption
                            onClicked: root.showVi = !root.showVi
                        }
                    }
                }
                KaraokeText {
                    objectName: "readerPassage"
                    Layout.fillWidth: true
                    text: root.passageJa
                    wrapMode: TextEdit.Wrap
                    font.family: QVType.japaneseSerif
                    font.pixelSize: 18
                    highlight: QVColor.accent
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    visible: translation.visible
                    color: QVColor.edge
                }
                Text {
                    id: translation

                    objectName: "readerTranslation"
                    Layout.fillWidth: true
                    visible: root.showVi && root.passage.passageVi !== undefined
                    text: root.passage.passageVi ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.3
                    font: QVType.note
                    color: QVColor.inkSubtle
                }
            }
        }
        Repeater {
            model: root.passage.questions ?? []

            QuestionCard {
                required property var modelData

                Layout.fillWidth: true
                question: modelData
                sheet: answerSheet
            }
        }
        QVPaperCard {
            objectName: "readerBanner"
            Layout.fillWidth: true
            radius: 7
            visible: answerSheet.complete
            implicitHeight: banner.implicitHeight + 32

            RowLayout {
                id: banner

                anchors.fill: parent
                anchors.margins: 16
                spacing: 12

                Text {
                    text: "読了"
                    font: QVType.title
                    color: QVColor.accent
                }
                ColumnLayout {
                    spacing: 2

                    Text {
                        text: qsTr("Completed")
                        font.pixelSize: QVType.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: QVColor.ink
                    }
                    Text {
                        objectName: "readerScore"
                        text: qsTr("%1/%2 correct").arg(answerSheet.correctCount).arg(answerSheet.questionCount)
                        textFormat: Text.PlainText
                        font: QVType.note
                        color: QVColor.inkSubtle
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }

    LookUpSheet {
        id: lookUp

        text: root.passageJa
    }
}
