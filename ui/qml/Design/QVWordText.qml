import QtQuick

// A plain text that breaks its lines only between words, never inside one.
// It is drawn in `baseFont` while its longest word fits its width; one that
// may shrink (`leastScale` below 1) is drawn smaller when that word alone is
// wider, down to that share of the size. What stands beside it reads
// `longestWord` and `lineWidth` (at the full size) to leave it room, or to
// go under it.
Text {
    id: root

    property font baseFont: QVType.caption
    // The least share of its size the text is drawn at: 1 keeps its size.
    property real leastScale: 1
    // The widest word, and the whole text on one line, in the font it is
    // drawn in at full size. The line is the one the text lays out, which
    // counts the ink of its last letter past that letter's advance (a "y"
    // or a "V"): a width one pixel short of it breaks the line.
    readonly property real longestWord: Math.ceil(Math.max(0, ...text.split(/\s+/)
                                                                .map(word => metrics.advanceWidth(word))))
    readonly property real lineWidth: Math.ceil(line.implicitWidth)

    // `baseFont` with every field kept but its size.
    function sized(pixelSize: int): font {
        return Qt.font({
            family: baseFont.family,
            styleName: baseFont.styleName,
            weight: baseFont.weight,
            italic: baseFont.italic,
            underline: baseFont.underline,
            overline: baseFont.overline,
            strikeout: baseFont.strikeout,
            capitalization: baseFont.capitalization,
            letterSpacing: baseFont.letterSpacing,
            wordSpacing: baseFont.wordSpacing,
            kerning: baseFont.kerning,
            preferShaping: baseFont.preferShaping,
            hintingPreference: baseFont.hintingPreference,
            pixelSize: pixelSize
        })
    }

    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    font: sized(Math.max(Math.round(baseFont.pixelSize * leastScale),
                         Math.min(baseFont.pixelSize,
                                  Math.floor(baseFont.pixelSize * width / Math.max(1, longestWord)))))

    FontMetrics {
        id: metrics

        font: line.font
    }

    // The whole text on one line at full size, laid out as the drawn text
    // is but never shown; it reads nothing of the drawn text's width.
    Text {
        id: line

        visible: false
        text: root.text
        textFormat: Text.PlainText
        font: root.sized(root.baseFont.pixelSize)
    }
}
