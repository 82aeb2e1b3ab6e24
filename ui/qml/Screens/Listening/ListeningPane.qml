pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One listening passage: the situation, Listen (its own flag, not the
// engine's), the script with its translation, an answer row per option and,
// once answered, the explanation. A pick stops the speech and opens the
// script. The speech stops when the pane goes.
Flickable {
    id: root

    required property var passage
    required property PracticeListModel list
    property bool playing: false
    property bool showScript: false

    objectName: "listeningPane"
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Component.onDestruction: if (list) list.stopSpeech()

    AnswerSheet {
        id: answerSheet

        questions: [{ qNo: 0, answerIndex: root.passage.answerIndex ?? 0 }]
    }

    ColumnLayout {
        id: column

        x: 16
        y: 16
        width: root.width - 32
        spacing: 24

        QVPaperCard {
            Layout.fillWidth: true
            radius: 10
            implicitHeight: header.implicitHeight + 48

            ColumnLayout {
                id: header

                anchors.fill: parent
                anchors.margins: 24
                spacing: 16

                RowLayout {
                    spacing: 6

                    QVIcon {
                        symbol: "headphones"
                        size: 11
                        color: QVColor.accent
                    }
                    Text {
                        text: root.passage.typeName ?? ""
                        textFormat: Text.PlainText
                        font: QVType.micro
                        color: QVColor.accent
                    }
                    Text {
                        text: root.passage.level ?? ""
                        textFormat: Text.PlainText
                        font: QVType.micro
                        color: QVColor.inkSubtle
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: root.passage.situationVi ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.note
                    color: QVColor.ink
                }
                RowLayout {
                    spacing: 8

                    QVGlassButton {
                        objectName: "listening-play"
                        text: root.playing ? qsTr("Stop") : qsTr("Listen")
                        symbol: root.playing ? "stop.fill" : "play.fill"
                        tint: QVColor.action
                        labelFont: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
                        onClicked: {
                            root.playing = !root.playing
                            if (root.playing)
                                root.list.speak(root.passage.scriptJa ?? "")
                            else
                                root.list.stopSpeech()
                        }
                    }
                    QVGlassButton {
                        objectName: "listening-script"
                        text: root.showScript ? qsTr("Hide dialogue") : qsTr("Dialogue lines")
                        symbol: "text.bubble"
                        labelFont: QVType.caption
                        onClicked: root.showScript = !root.showScript
                    }
                }
            }
        }
        QVPaperCard {
            objectName: "listeningScriptCard"
            Layout.fillWidth: true
            radius: 7
            visible: root.showScript
            implicitHeight: script.implicitHeight + 32

            ColumnLayout {
                id: script

                anchors.fill: parent
                anchors.margins: 16
                spacing: 8

                Text {
                    Layout.fillWidth: true
                    text: root.passage.scriptJa ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: QVType.japaneseSerif
                    font.pixelSize: 16
                    color: QVColor.ink
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: QVColor.edge
                }
                Text {
                    Layout.fillWidth: true
                    text: root.passage.scriptVi ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.note
                    color: QVColor.inkSubtle
                }
            }
        }
        Repeater {
            model: root.passage.options ?? []

            OMROptionRow {
                required index
                required property string modelData

                objectName: "listening-opt" + index
                Layout.fillWidth: true
                optionText: modelData
                rowState: answerSheet.answeredCount >= 0
                          ? answerSheet.rowState(0, index, root.passage.answerIndex ?? 0) : "neutral"
                onClicked: {
                    answerSheet.pick(0, index)
                    root.list.stopSpeech()
                    root.playing = false
                    root.showScript = true
                }
            }
        }
        QVPaperCard {
            objectName: "listeningExplanation"
            Layout.fillWidth: true
            radius: 7
            visible: answerSheet.answeredCount > 0 && (root.passage.explanationVi ?? "").length > 0
            implicitHeight: explanation.implicitHeight + 32

            RowLayout {
                id: explanation

                anchors.fill: parent
                anchors.margins: 16
                spacing: 8

                Text {
                    Layout.alignment: Qt.AlignTop
                    text: "解"
                    font: QVType.title
                    color: QVColor.accent
                }
                Text {
                    Layout.fillWidth: true
                    text: root.passage.explanationVi ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.note
                    color: QVColor.inkSubtle
                }
            }
        }
    }
}
