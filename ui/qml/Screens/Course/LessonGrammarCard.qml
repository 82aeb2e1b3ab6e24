pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One grammar point of the lesson: the pattern (spoken by its speaker) over
// its reading, the meaning, the formula, the usage, the examples that speak
// themselves and the mnemonic; each optional part only when it has text.
// `card` is the workspace's grammar card value.
LessonCardFrame {
    id: root

    required property var card

    signal speakRequested(string text)

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4

            Text {
                objectName: "grammarPattern"
                Layout.fillWidth: true
                text: root.card.pattern
                textFormat: Text.PlainText
                font: QVType.question
                color: QVColor.ink
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "grammarReading"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.card.reading
                textFormat: Text.PlainText
                font: QVType.furigana
                color: QVColor.inkSubtle
                wrapMode: Text.Wrap
            }
        }
        LessonIconButton {
            objectName: "grammarListen"
            Layout.alignment: Qt.AlignTop
            frame: 44
            symbol: "speaker.wave.2"
            text: qsTr("Listen to %1").arg(root.card.pattern)
            onClicked: root.speakRequested(root.card.pattern)
        }
    }
    Text {
        objectName: "grammarMeaning"
        Layout.fillWidth: true
        text: root.card.meaning
        textFormat: Text.PlainText
        font: QVType.note
        color: QVColor.ink
        wrapMode: Text.Wrap
    }
    LessonFormulaBox {
        objectName: "grammarFormula"
        formula: root.card.formula
    }
    Text {
        objectName: "grammarUsage"
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.card.usage
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.inkSubtle
        wrapMode: Text.Wrap
    }
    ColumnLayout {
        objectName: "grammarExamples"
        Layout.fillWidth: true
        visible: root.card.examples.length > 0
        spacing: 8

        LessonDivider {}
        Repeater {
            model: root.card.examples

            delegate: GrammarExampleButton {
                required property int index
                required property var modelData

                objectName: "grammarExample-" + index
                Layout.fillWidth: true
                ja: modelData.ja
                vi: modelData.vi
                onClicked: root.speakRequested(ja)
            }
        }
    }
    NoteLine {
        objectName: "grammarMnemonic"
        Layout.fillWidth: true
        note: root.card.mnemonic
    }
}
