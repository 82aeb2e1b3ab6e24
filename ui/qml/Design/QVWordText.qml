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
    // The widest word, and the whole text on one line, in `baseFont`.
    readonly property real longestWord: Math.ceil(Math.max(0, ...text.split(/\s+/)
                                                                .map(word => metrics.advanceWidth(word))))
    readonly property real lineWidth: Math.ceil(metrics.advanceWidth(text))

    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    font.family: baseFont.family
    font.weight: baseFont.weight
    font.italic: baseFont.italic
    font.letterSpacing: baseFont.letterSpacing
    font.pixelSize: Math.max(Math.round(baseFont.pixelSize * leastScale),
                             Math.min(baseFont.pixelSize,
                                      Math.floor(baseFont.pixelSize * width / Math.max(1, longestWord))))

    FontMetrics {
        id: metrics

        font: root.baseFont
    }
}
