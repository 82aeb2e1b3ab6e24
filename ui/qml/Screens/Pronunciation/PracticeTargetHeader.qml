import QtQuick
import Tanviro.Design

// The practice card's target: the written form ("—" when there is none)
// over the kana (a blank line when there is none), and at the trailing edge
// the pitch pattern's Japanese and Vietnamese names and the meaning.
// The written form takes the width the names leave and wraps in it; a word
// that would need more than three lines there is drawn smaller, down to
// QVType.glyphCompact, so that the card's controls stay in the window.
// The two columns are placed by bindings on the header's width rather than
// by a row layout: the names' width follows the header's own width, and a
// layout given its width while the card is first laid out (a page made
// before it has a width, as when another screen sends a word) kept the
// names' first, folded width.
Item {
    id: root

    property string kanji
    property string kana
    property string meaning
    property var pitch: ({})
    readonly property string written: kanji.length > 0 ? kanji : "—"
    // The most lines the written form takes at the glyph's own size.
    readonly property int glyphLines: 3
    readonly property real spacing: 16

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

    implicitHeight: Math.max(writtenColumn.implicitHeight, names.implicitHeight)

    Column {
        id: writtenColumn

        // The written form takes whatever the names leave, however long.
        width: Math.max(0, root.width - names.width - root.spacing)
        spacing: 4

        Text {
            objectName: "pron-kanji"
            width: parent.width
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
            width: parent.width
            text: root.kana.length > 0 ? root.kana : " "
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.furigana
            color: QVColor.inkSubtle
        }
    }
    Column {
        id: names

        // As wide as its longest name, up to two fifths of the header; a
        // longer name wraps between its words. A name's own width is its
        // unwrapped line, whatever width it was laid out in before.
        readonly property real natural: Math.max(typeName.implicitWidth, typeNameVi.implicitWidth,
                                                 meaningText.visible ? meaningText.implicitWidth : 0)

        objectName: "pron-names"
        x: root.width - width
        width: Math.min(natural, root.width * 0.4)
        spacing: 4

        Text {
            id: typeName

            objectName: "pron-type"
            width: parent.width
            text: root.pitch.typeLabelJp ?? ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            font: QVType.caption
            color: QVColor.accent
        }
        Text {
            id: typeNameVi

            objectName: "pron-type-vi"
            width: parent.width
            text: root.pitch.typeLabelVi ?? ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        Text {
            id: meaningText

            objectName: "pron-meaning"
            width: parent.width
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
