import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The text column of a compact word row: each line only when the word has
// it. The example line carries its own speech button.
ColumnLayout {
    id: root

    required property string wordId
    required property string expression
    required property string reading
    required property string meaning
    required property string hanViet
    required property string exampleJa
    required property string exampleVi
    required property string mnemonic

    signal speakRequested(string text)

    spacing: 4

    Text {
        objectName: "vocab-reading"
        visible: root.reading.length > 0
        text: root.reading
        textFormat: Text.PlainText
        font: QVType.furigana
        color: QVColor.inkSubtle
    }
    Text {
        objectName: "vocab-expression"
        Layout.fillWidth: true
        text: root.expression
        textFormat: Text.PlainText
        font.pixelSize: QVType.headline.pixelSize
        font.weight: QVType.headline.weight
        font.family: QVType.japanese
        color: QVColor.ink
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "vocab-meaning"
        Layout.fillWidth: true
        text: root.meaning
        textFormat: Text.PlainText
        font: QVType.note
        color: QVColor.ink
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "vocab-hanviet"
        Layout.fillWidth: true
        visible: root.hanViet.length > 0
        text: qsTr("Sino-Vietnamese: %1").arg(root.hanViet)
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.accent
        wrapMode: Text.Wrap
    }
    RowLayout {
        objectName: "vocab-example"
        Layout.fillWidth: true
        visible: root.exampleJa.length > 0
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: root.exampleJa
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.exampleVi
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                wrapMode: Text.Wrap
            }
        }
        LessonIconButton {
            objectName: "vocab-hear-example-" + root.wordId
            Layout.alignment: Qt.AlignTop
            symbol: "speaker.wave.2"
            symbolSize: 13
            text: qsTr("Hear example: %1").arg(root.exampleJa)
            onClicked: root.speakRequested(root.exampleJa)
        }
    }
    NoteLine {
        objectName: "vocab-mnemonic"
        Layout.fillWidth: true
        note: root.mnemonic
    }
}
