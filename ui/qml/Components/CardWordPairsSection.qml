import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The vocabulary card's related word pairs on its back, loaded by the face's
// model; an empty, unframed strip while there are none.
CardSection {
    id: root

    required property CardFaceModel face

    objectName: "cardWordPairs"
    caption: qsTr("RELATED WORD PAIRS")
    alignment: Qt.AlignLeft
    readonly property bool shown: face.wordPairs.length > 0
    visible: shown

    Repeater {
        model: root.face.wordPairs

        delegate: ColumnLayout {
            id: pair

            required property var modelData
            required property int index

            objectName: "wordPair" + index
            Layout.fillWidth: true
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    text: pair.modelData.words
                    textFormat: Text.PlainText
                    font.family: QVType.japaneseSerif
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: QVColor.ink
                }
                Text {
                    visible: text.length > 0
                    text: pair.modelData.particles
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.accent
                }
                Item {
                    Layout.fillWidth: true
                }
                Text {
                    text: pair.modelData.typeLabel
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
            }
            Text {
                Layout.fillWidth: true
                text: pair.modelData.meanings
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                wrapMode: Text.Wrap
            }
        }
    }
}
