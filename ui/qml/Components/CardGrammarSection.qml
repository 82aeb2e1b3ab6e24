import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The grammar card's loaded examples on its back: the structure box and up
// to four examples, each with its listen button and, where the service gives
// one, a cloze whose buttons reveal the answer once one is picked. Nothing
// shows while no example is loaded.
ColumnLayout {
    id: root

    required property CardFaceModel face
    // Speaks a Japanese sentence (the stage's speaker).
    signal speak(string text)

    spacing: 8
    readonly property bool shown: face.grammarExampleCount > 0
    visible: shown

    CardSection {
        objectName: "grammarStructure"
        Layout.fillWidth: true
        visible: root.face.structureFormula.length > 0
        caption: qsTr("STRUCTURE")
        alignment: Qt.AlignLeft

        Text {
            Layout.fillWidth: true
            text: root.face.structureFormula
            textFormat: Text.PlainText
            font.pixelSize: QVType.note.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.ink
            wrapMode: Text.Wrap
        }
    }

    CardSection {
        objectName: "grammarExamples"
        Layout.fillWidth: true
        caption: qsTr("EXAMPLES & CLOZE (%1)").arg(root.face.grammarExampleCount)
        alignment: Qt.AlignLeft

        Repeater {
            model: root.face.grammarExamples

            delegate: Rectangle {
                id: example

                required property var modelData
                required property int index

                objectName: "grammarExample" + index
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight + 8
                radius: 6
                color: QVColor.alpha(QVColor.surface, 0.6)

                ColumnLayout {
                    id: rows

                    anchors.fill: parent
                    anchors.margins: 4
                    spacing: 6

                    RowLayout {
                        Layout.fillWidth: true

                        Text {
                            visible: example.modelData.senseTag.length > 0
                            text: example.modelData.senseTag
                            textFormat: Text.PlainText
                            font.pixelSize: QVType.micro.pixelSize
                            font.weight: Font.DemiBold
                            color: QVColor.navy
                            leftPadding: 6
                            rightPadding: 6
                            topPadding: 2
                            bottomPadding: 2

                            Rectangle {
                                anchors.fill: parent
                                z: -1
                                radius: height / 2
                                color: QVColor.alpha(QVColor.navy, 0.1)
                            }
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        CardLinkButton {
                            objectName: "grammarListen" + example.index
                            text: qsTr("Listen")
                            symbol: "speaker.wave.2"
                            onClicked: root.speak(example.modelData.sentenceJa)
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: example.modelData.sentenceJa
                        textFormat: Text.PlainText
                        font.family: QVType.japaneseSerif
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        color: QVColor.ink
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        text: example.modelData.sentenceVi
                        textFormat: Text.PlainText
                        font: QVType.caption
                        color: QVColor.inkSubtle
                        wrapMode: Text.Wrap
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 2
                        spacing: 4
                        visible: example.modelData.hasCloze

                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Fill in: %1").arg(example.modelData.clozeSentence)
                            textFormat: Text.PlainText
                            font.pixelSize: QVType.micro.pixelSize
                            font.weight: Font.Medium
                            color: QVColor.inkSubtle
                            wrapMode: Text.Wrap
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 6

                            Repeater {
                                model: example.modelData.options

                                delegate: ClozeOptionButton {
                                    required property string modelData
                                    required property int index

                                    objectName: "cloze" + example.index + "_" + index
                                    text: modelData
                                    // Read the revision so the look follows every pick.
                                    look: root.face.clozeRevision >= 0
                                           ? root.face.clozeState(example.index, index) : "neutral"
                                    onClicked: root.face.pickCloze(example.index, index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
