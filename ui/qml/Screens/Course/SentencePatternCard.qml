import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One sentence pattern of the lesson: its name over its category, the
// speaker that says the example sentence, the formula, a divider, the
// sentence with its furigana above and its Vietnamese translation below,
// and the usage note. `card` is the workspace's pattern card value.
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
                objectName: "patternName"
                Layout.fillWidth: true
                text: root.card.patternName
                textFormat: Text.PlainText
                font: QVType.question
                color: QVColor.ink
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "patternCategory"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.card.category
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.action
                wrapMode: Text.Wrap
            }
        }
        LessonIconButton {
            objectName: "patternListen"
            Layout.alignment: Qt.AlignTop
            frame: 44
            symbol: "speaker.wave.2"
            text: qsTr("Listen to pattern %1").arg(root.card.patternName)
            onClicked: root.speakRequested(root.card.sentenceJa)
        }
    }
    LessonFormulaBox {
        objectName: "patternFormula"
        formula: root.card.formula
    }
    LessonDivider {
        objectName: "patternDivider"
    }
    ColumnLayout {
        objectName: "patternSentence"
        Layout.fillWidth: true
        spacing: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: [root.card.furigana, root.card.sentenceJa, root.card.sentenceVi].filter(t => t.length > 0)
                                                                                       .join(", ")

        Text {
            objectName: "patternFurigana"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.card.furigana
            textFormat: Text.PlainText
            font: QVType.furigana
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Text {
            objectName: "patternSentenceJa"
            Layout.fillWidth: true
            text: root.card.sentenceJa
            textFormat: Text.PlainText
            font: QVType.note
            color: QVColor.ink
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Text {
            objectName: "patternSentenceVi"
            Layout.fillWidth: true
            text: root.card.sentenceVi
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
    NoteLine {
        objectName: "patternUsageNote"
        Layout.fillWidth: true
        note: root.card.usageNote
    }
}
