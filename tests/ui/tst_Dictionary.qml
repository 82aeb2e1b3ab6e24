import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "drawn.js" as Drawn
import "settle.js" as Settle

// The dictionary page on a stack of its own, over the real model and the
// loopback fake service: the searches its controls start, the result rows,
// the detail pane (card, collocations, kanji page, placeholders, another
// word opening at the top).
TestCase {
    id: testCase

    name: "Dictionary"
    when: windowShown

    readonly property string vocabPath: "/api/v1/vocab/search"
    readonly property string kanjiPath: "/api/v1/kanji/search"
    readonly property string grammarPath: "/api/v1/grammar/search"
    readonly property string collocationsPath: "/api/v1/collocations"

    Component {
        id: stackWindow

        Window {
            property alias stack: stack

            width: 1100
            height: 720
            visible: true

            StackView {
                id: stack

                anchors.fill: parent
            }
        }
    }
    Component {
        id: pageComponent

        DictionaryPage {}
    }

    function word(id, expression, reading, levels) {
        return { id: id, expression: expression, reading: reading, gloss_vi: ["nghĩa " + expression],
                 gloss_en: [], levels: levels ?? ["N5"] }
    }

    function serveWords(words) {
        fakeService.answerJson("GET", vocabPath, JSON.stringify(words))
    }

    function init() {
        QVMotion.reduceMotion = true
        AppModel.selectedLevel = "N5"
        serveWords([])
        fakeService.answerJson("GET", kanjiPath, "[]")
        fakeService.answerJson("GET", grammarPath, "[]")
        fakeService.answerJson("GET", collocationsPath, "[]")
        fakeService.clear()
        study.clearSpeech()
    }

    function openPage() {
        const window = createTemporaryObject(stackWindow, testCase)
        verify(window !== null)
        const page = window.stack.push(pageComponent)
        tryVerify(() => !window.stack.busy)
        // The arrival search has reached the service, so it cannot be counted
        // in the next test.
        tryVerify(() => fakeService.queries(vocabPath).length > 0)
        Settle.frame(page)
        return page
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, name)
        return found
    }

    function test_arrivalListsTheLearnersLevel() {
        serveWords([word(1, "食べる", "たべる"), word(2, "ある", "ある", [])])
        const page = openPage()
        tryCompare(page.screen.rows, "count", 2)
        compare(fakeService.queries(vocabPath), ["q=&limit=50&level=N5&examples=1"])
        const chip = item(page, "levelChip-N5")
        verify(chip.active)
        verify(!item(page, "levelChip-all").active)
        // The kana-only word repeats no reading and, without levels, has no badge.
        const second = item(page, "dictRow-1")
        verify(!item(second, "rowSubtitle").visible)
        verify(!item(second, "levelBadge").visible)
        verify(item(item(page, "dictRow-0"), "rowSubtitle").visible)
        verify(item(page, "dictRow-0").active)
    }

    function test_returnThePickerAndTheChipsSearch() {
        const page = openPage()
        tryVerify(() => fakeService.queries(vocabPath).length === 1)
        const field = item(page, "dictSearchField")
        field.forceActiveFocus()
        keyClick(Qt.Key_A)
        compare(fakeService.queries(vocabPath).length, 1, "typing alone searches nothing")
        keyClick(Qt.Key_Return)
        tryVerify(() => fakeService.queries(vocabPath).length === 2)
        compare(fakeService.queries(vocabPath)[1], "q=a&limit=50&level=N5&examples=1")
        item(page, "dictTypePicker").activated(1)
        tryVerify(() => fakeService.queries(kanjiPath).length === 1)
        compare(fakeService.queries(kanjiPath)[0], "q=a&limit=30&level=N5")
        mouseClick(item(page, "levelChip-all"))
        tryVerify(() => fakeService.queries(kanjiPath).length === 2)
        compare(fakeService.queries(kanjiPath)[1], "q=a&limit=30")
        // The clear button with All empties the field and lists the learner's level.
        Settle.frame(page)
        mouseClick(item(page, "dictSearchClear"))
        compare(field.text, "")
        tryVerify(() => fakeService.queries(kanjiPath).length === 3)
        compare(fakeService.queries(kanjiPath)[2], "q=&limit=30&level=N5")
        verify(item(page, "levelChip-N5").active)
    }

    function test_aLevelChangeReloadsOnlyAnEmptyField() {
        const page = openPage()
        tryVerify(() => fakeService.queries(vocabPath).length === 1)
        AppModel.selectedLevel = "N4"
        tryVerify(() => fakeService.queries(vocabPath).length === 2)
        compare(fakeService.queries(vocabPath)[1], "q=&limit=50&level=N4&examples=1")
        page.screen.query = "ねこ"
        AppModel.selectedLevel = "N3"
        wait(50)
        compare(fakeService.queries(vocabPath).length, 2)
        verify(item(page, "levelChip-N4").active)
    }

    function test_aFailedSearchShowsEmptyListsWithoutAMessage() {
        serveWords([word(1, "食べる", "たべる")])
        const page = openPage()
        tryCompare(page.screen.rows, "count", 1)
        fakeService.answerJson("GET", vocabPath, "{\"error\":\"down\"}", 500)
        keyClick(Qt.Key_Return) // the field has no focus: nothing
        page.screen.search()
        tryCompare(page.screen.rows, "count", 0)
        const placeholder = item(page, "dictPlaceholder")
        verify(placeholder.visible)
        compare(item(placeholder, "emptyStateTitle").text, "Select a word to see details")
        verify(!item(placeholder, "emptyStateText").visible, "no message")
    }

    function test_placeholders_data() {
        return [
            { tag: "words", mode: 0, title: "Select a word to see details", symbol: "character.book.closed",
              path: vocabPath },
            { tag: "kanji", mode: 1, title: "Select a kanji to see details", symbol: "character.ja", path: kanjiPath },
            { tag: "grammar", mode: 2, title: "Select a grammar pattern to see details", symbol: "text.book.closed",
              path: grammarPath },
        ]
    }

    function test_placeholders(data) {
        const page = openPage()
        page.screen.chooseMode(data.mode)
        tryCompare(page.screen, "pane", DictionaryModel.EmptyPane)
        const placeholder = item(page, "dictPlaceholder")
        verify(placeholder.visible)
        compare(item(placeholder, "emptyStateTitle").text, data.title)
        compare(placeholder.symbol, data.symbol)
        tryVerify(() => fakeService.queries(data.path).length > 0)
    }

    function test_aWordShowsItsRevealedCardAndCollocations() {
        serveWords([word(1, "食べる", "たべる"), word(2, "飲む", "のむ")])
        fakeService.answerJson("GET", collocationsPath, JSON.stringify([
            { id: 5, vocab_expr: "飲む", expression: "水を飲む", reading: "みずをのむ", meaning_vi: "uống nước",
              context_note: "Hằng ngày", level: "N5", lesson_no: 3 },
            { id: 6, vocab_expr: "飲む", expression: "のむ", reading: "のむ", meaning_vi: "uống", level: "N5",
              lesson_no: 3 }]))
        const page = openPage()
        tryCompare(page.screen.rows, "count", 2)
        const face = item(page, "dictCardFace")
        tryVerify(() => face.visible)
        verify(face.revealed)
        compare(face.card.expression, "食べる")
        Settle.frame(page)
        mouseClick(item(page, "dictRow-1"))
        compare(face.card.expression, "飲む")
        verify(item(page, "dictRow-1").active)
        const card = item(page, "collocationCard")
        tryVerify(() => card.visible)
        Settle.frame(page) // laid out before the click
        const first = item(card, "collocation-0")
        compare(item(first, "collocationReading").text, "みずをのむ")
        compare(item(first, "collocationNote").text, "Hằng ngày")
        const second = item(card, "collocation-1")
        verify(!item(second, "collocationReading").visible, "a reading equal to the expression")
        verify(!item(second, "collocationNote").visible)
        mouseClick(item(first, "collocationListen"))
        compare(study.singles[study.singles.length - 1], "水を飲む")
        compare(fakeService.queries(collocationsPath).length, 2)
    }

    function test_aKanjiHasAPageOfItsOwn() {
        fakeService.answerJson("GET", kanjiPath, JSON.stringify([
            { ch: "学", level: "N5", on_readings: [], kun_readings: [], han_viet: ["HỌC"], meanings_vi: ["học"],
              meanings_en: [], radicals: [] },
            { ch: "校", level: "N5", on_readings: [], kun_readings: [], han_viet: [], meanings_vi: ["trường"],
              meanings_en: [], radicals: [] }]))
        const page = openPage()
        page.screen.chooseMode(1)
        tryCompare(page.screen, "pane", DictionaryModel.KanjiPane)
        compare(item(item(page, "dictRow-0"), "rowSubtitle").text, "HỌC")
        verify(!item(item(page, "dictRow-1"), "rowSubtitle").visible)
        Settle.frame(page)
        const first = item(page, "kanjiDetailPage")
        compare(first.detail.ch, "学")
        page.screen.selectRow(0)
        compare(item(page, "kanjiDetailPage"), first, "the same kanji keeps its page")
        mouseClick(item(page, "dictRow-1"))
        tryVerify(() => findChild(page, "kanjiDetailPage") !== first && findChild(page, "kanjiDetailPage") !== null)
        compare(item(page, "kanjiDetailPage").detail.ch, "校")
    }

    // A verb whose back, and whose pane, are longer than their places.
    function longVerb(id, expression, reading) {
        return Object.assign(word(id, expression, reading), {
            pos: ["v5k"], mnemonic_vi: "Một câu dài để nhớ " + expression + ", đủ dài để xuống dòng.",
            ex_ja: expression + "ました。", ex_vi: "Câu ví dụ." })
    }

    // Another word opens the pane and its card's back at their tops, the
    // meaning in view; the word shown picked again keeps where the learner
    // scrolled.
    function test_anotherWordOpensAtTheTop() {
        serveWords([longVerb(1, "書く", "かく"), longVerb(2, "聞く", "きく")])
        const page = openPage()
        page.Window.window.height = 600
        tryCompare(page.screen.rows, "count", 2)
        const face = item(page, "dictCardFace")
        const pane = item(page, "dictCardScroll")
        const back = item(face, "cardBack")
        tryVerify(() => item(face, "conjugationSlot").visible)
        Settle.frame(page)
        verify(back.contentHeight > back.height + 100, "the back is longer than its place")
        verify(pane.contentHeight > pane.height + 50, "the pane is longer than its place")
        // The wheel over the back scrolls it; over the card's header, the pane.
        Settle.wheel(testCase, back, 3)
        Settle.wheel(testCase, pane, 3, pane.width / 2, 40)
        verify(back.contentY > 50 && pane.contentY > 20, "scrolled: " + back.contentY + ", " + pane.contentY)
        const scrolled = [back.contentY, pane.contentY]
        Settle.click(testCase, item(page, "dictRow-0"))
        Settle.frame(page)
        compare([back.contentY, pane.contentY], scrolled, "the same word keeps its place")
        Settle.click(testCase, item(page, "dictRow-1"))
        compare(face.card.expression, "聞く")
        Settle.frame(page)
        const meaning = item(face, "meaning")
        compare(meaning.text, "nghĩa 聞く")
        compare(Drawn.offTop(meaning), "")
    }
}
