import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The practice card's target: the written form ("—" when there is none)
// over the kana (a blank line when there is none), and at the trailing edge
// the pitch pattern's Japanese and Vietnamese names and the meaning.
// The written form takes the width the names leave and wraps in it; a word
// that would need more than three lines there is drawn smaller, down to
// QVType.glyphCompact, so that the card's controls stay in the window.
RowLayout {
    id: root

    property string kanji
    property string kana
    property string meaning
    property var pitch: ({})
    readonly property string written: kanji.length > 0 ? kanji : "—"
    // The most lines the written form takes at the glyph's own size.
    readonly property int glyphLines: 3

    // The glyph's size at which the written form fits `glyphLines` lines of
    // `available` pixels: the glyph's own size when it fits at that size,
    // never below the compact one. Japanese is drawn a character at a time
    // at one width, so a line holds whole characters of the mean advance.
    function writtenSize(available: real): int {
        const full = QVType.glyph.pixelSize
        const characters = [...root.written].length
        if (available <= 0 || glyphMetrics.advanceWidth <= 0)
            return full
        const perLine = Math.ceil(characters / root.glyphLines)
        // A pixel of slack for each edge of the line's rounding.
        const fitting = Math.floor(full * (available - 2) * characters / (glyphMetrics.advanceWidth * perLine))
        return Math.max(QVType.glyphCompact.pixelSize, Math.min(full, fitting))
    }

    spacing: 16

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        // The written form takes whatever the names leave, however long.
        Layout.preferredWidth: 0
        spacing: 4

        Text {
            objectName: "pron-kanji"
            Layout.fillWidth: true
            text: root.written
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: QVType.glyph.family
            font.weight: QVType.glyph.weight
            font.pixelSize: root.writtenSize(width)
            color: QVColor.ink
        }
        Text {
            objectName: "pron-kana"
            Layout.fillWidth: true
            text: root.kana.length > 0 ? root.kana : " "
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.furigana
            color: QVColor.inkSubtle
        }
    }
    ColumnLayout {
        id: names

        // As wide as its longest name, up to two fifths of the row; a longer
        // name wraps between its words.
        readonly property real kept: Math.min(implicitWidth, root.width * 0.4)

        objectName: "pron-names"
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: kept
        Layout.minimumWidth: kept
        Layout.maximumWidth: kept
        spacing: 4

        Text {
            objectName: "pron-type"
            Layout.fillWidth: true
            text: root.pitch.typeLabelJp ?? ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            font: QVType.caption
            color: QVColor.accent
        }
        Text {
            objectName: "pron-type-vi"
            Layout.fillWidth: true
            text: root.pitch.typeLabelVi ?? ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        Text {
            objectName: "pron-meaning"
            Layout.fillWidth: true
            visible: root.meaning.length > 0
            text: root.meaning
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }

    TextMetrics {
        id: glyphMetrics

        font: QVType.glyph
        text: root.written
    }
}
