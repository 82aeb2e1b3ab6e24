pragma Singleton
import QtQuick

// The font tokens; sizes are fixed pixel sizes. `japanese` names the CJK
// family so shared ideographs take their Japanese forms.
QtObject {
    id: root

    readonly property string japanese: "Noto Sans CJK JP"
    readonly property string japaneseSerif: "Noto Serif CJK JP"
    // Counters that change as the learner goes (a stroke badge): Noto Sans
    // draws every digit one width, so the text keeps its width.
    readonly property string figures: "Noto Sans"

    // The badges that open the exam column's cards.
    readonly property font badge: Qt.font({ pixelSize: 9, weight: Font.Bold })
    // The day labels and counts under and over chart bars.
    readonly property font chartLabel: Qt.font({ pixelSize: 8 })
    readonly property font micro: Qt.font({ pixelSize: 11, weight: Font.Medium })
    readonly property font caption: Qt.font({ pixelSize: 12 })
    readonly property font note: Qt.font({ pixelSize: 13 })
    readonly property font body: Qt.font({ pixelSize: 15 })
    readonly property font lead: Qt.font({ pixelSize: 17, weight: Font.Medium })
    readonly property font title: Qt.font({ pixelSize: 22, weight: Font.DemiBold })
    readonly property font headline: Qt.font({ pixelSize: 28, weight: Font.Bold })
    readonly property font display: Qt.font({ pixelSize: 36, weight: Font.Bold })
    readonly property font glyph: Qt.font({ pixelSize: 64, weight: Font.Medium, family: japaneseSerif })
    // The least a long written form of the pronunciation card shrinks to.
    readonly property font glyphCompact: Qt.font({ pixelSize: 28, weight: Font.Medium, family: japaneseSerif })
    // Exam sheets: the question, its context line and the answer options.
    readonly property font question: Qt.font({ pixelSize: 20, weight: Font.Medium, family: japaneseSerif })
    readonly property font context: Qt.font({ pixelSize: 17, family: japaneseSerif })
    readonly property font answer: Qt.font({ pixelSize: 18, family: japaneseSerif })
    readonly property font furigana: Qt.font({ pixelSize: 11, weight: Font.Normal, family: japaneseSerif })
    // The root diagnosis: the score and the name of a root to fix.
    readonly property font diagnosisScore: Qt.font({ pixelSize: 40, weight: Font.Bold, family: japaneseSerif })
    readonly property font diagnosisRoot: Qt.font({ pixelSize: 18, weight: Font.DemiBold, family: japaneseSerif })
    // The kanji detail page's serif glyphs: the character, a component, a related word.
    readonly property font kanjiHero: Qt.font({ pixelSize: 88, weight: Font.Medium, family: japaneseSerif })
    readonly property font kanjiPiece: Qt.font({ pixelSize: 30, weight: Font.Medium, family: japaneseSerif })
    readonly property font kanjiWord: Qt.font({ pixelSize: 17, weight: Font.Medium, family: japaneseSerif })
    // The dictionary and its tools: a result's title and level badge, a
    // collocation, a kana cell and the kana sheet's glyph.
    readonly property font dictTitle: Qt.font({ pixelSize: 18, weight: Font.DemiBold, family: japaneseSerif })
    readonly property font levelBadge: Qt.font({ pixelSize: 10, weight: Font.DemiBold })
    readonly property font collocation: Qt.font({ pixelSize: 14, weight: Font.Medium, family: japaneseSerif })
    readonly property font kanaCell: Qt.font({ pixelSize: 22, weight: Font.Medium, family: japaneseSerif })
    readonly property font kanaHero: Qt.font({ pixelSize: 96, weight: Font.Medium, family: japaneseSerif })
    // An annotated text's word chips (reading line and surface) and the title of a word's card.
    readonly property font chipReading: Qt.font({ pixelSize: 9 })
    readonly property font chipSurface: Qt.font({ pixelSize: 17, family: japaneseSerif })
    // The Progress dashboard: a key figure's value, an explorer tile's kanji
    // and an explorer row's term.
    readonly property font kpiValue: Qt.font({ pixelSize: 24, weight: Font.Bold })
    readonly property font explorerGlyph: Qt.font({ pixelSize: 26, weight: Font.Medium, family: japaneseSerif })
    readonly property font explorerTerm: Qt.font({ pixelSize: 16, weight: Font.DemiBold, family: japaneseSerif })
    // The rapid review card's expression, the finish stamp and a card list row's word.
    readonly property font rapidExpression: Qt.font({ pixelSize: 44, weight: Font.Medium, family: japaneseSerif })
    readonly property font rapidStamp: Qt.font({ pixelSize: 40, weight: Font.Bold, family: japaneseSerif })
    readonly property font rapidListWord: Qt.font({ pixelSize: 14, weight: Font.DemiBold, family: japaneseSerif })
    // A saved notebook row's title.
    readonly property font savedTitle: Qt.font({ pixelSize: 20, weight: Font.Medium, family: japaneseSerif })
    readonly property font wordTitle: Qt.font({ pixelSize: 22, weight: Font.DemiBold, family: japaneseSerif })
    // The worksheet's list pane: its section titles, a page row's number and characters.
    readonly property font sheetSection: Qt.font({ pixelSize: 10, weight: Font.Bold })
    readonly property font sheetPageNumber: Qt.font({ pixelSize: 12, weight: Font.Bold })
    readonly property font sheetCharacters: Qt.font({ pixelSize: 13, family: japaneseSerif })
    // The practice screens: a list's group header and a dialogue turn's Japanese line.
    readonly property font groupHeader: Qt.font({ pixelSize: 10, weight: Font.Bold })
    readonly property font turnLine: Qt.font({ pixelSize: 18, weight: Font.Medium, family: japaneseSerif })
    // The lesson cards: the kanji tile's glyph and the grammar and pattern formulas.
    readonly property font lessonGlyph: Qt.font({ pixelSize: 44, weight: Font.Medium, family: japaneseSerif })
    readonly property font formula: Qt.font({ pixelSize: 12, family: "monospace" })
    // The pitch graph's moras and particle mark, and a practice row's written form.
    readonly property font pitchMora: Qt.font({ pixelSize: 15, weight: Font.Medium, family: japaneseSerif })
    readonly property font pitchParticle: Qt.font({ pixelSize: 13, family: japaneseSerif })
    readonly property font practiceWord: Qt.font({ pixelSize: 18, weight: Font.DemiBold, family: japaneseSerif })
    // The writing screen: a grid tile's character and reading, the kanji
    // being written, a related kanji and its reading, a word, a radical chip.
    readonly property font writerTile: Qt.font({ pixelSize: 24, weight: Font.Medium, family: japaneseSerif })
    readonly property font writerTileReading: Qt.font({ pixelSize: 9 })
    readonly property font writerHeader: Qt.font({ pixelSize: 34, weight: Font.Medium, family: japaneseSerif })
    readonly property font writerRelated: Qt.font({ pixelSize: 22, weight: Font.Medium, family: japaneseSerif })
    readonly property font writerRelatedReading: Qt.font({ pixelSize: 8 })
    readonly property font writerWord: Qt.font({ pixelSize: 15, weight: Font.Medium, family: japaneseSerif })
    readonly property font writerRadical: Qt.font({ pixelSize: 13, weight: Font.DemiBold, family: japaneseSerif })
}
