import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The practice card's target: the written form ("—" when there is none)
// over the kana (a blank line when there is none), and at the trailing edge
// the pitch pattern's Japanese and Vietnamese names and the meaning.
RowLayout {
    id: root

    property string kanji
    property string kana
    property string meaning
    property var pitch: ({})

    spacing: 16

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        spacing: 4

        Text {
            objectName: "pron-kanji"
            text: root.kanji.length > 0 ? root.kanji : "—"
            textFormat: Text.PlainText
            font: QVType.glyph
            color: QVColor.ink
        }
        Text {
            objectName: "pron-kana"
            text: root.kana.length > 0 ? root.kana : " "
            textFormat: Text.PlainText
            font: QVType.furigana
            color: QVColor.inkSubtle
        }
    }
    Item {
        Layout.fillWidth: true
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        spacing: 4

        Text {
            Layout.alignment: Qt.AlignRight
            text: root.pitch.typeLabelJp ?? ""
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.accent
        }
        Text {
            Layout.alignment: Qt.AlignRight
            text: root.pitch.typeLabelVi ?? ""
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        Text {
            Layout.alignment: Qt.AlignRight
            visible: root.meaning.length > 0
            text: root.meaning
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
