import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle
import "picture.js" as Picture

// The lesson workspace's kanji, grammar, sentence-pattern and reading cards
// and its quiz, over the real model and the loopback fake service: the
// lines each record shows, what every speech button says, the kanji tile's
// glyph and picture, the kanji detail sheet, and the quiz's locking picks.
TestCase {
    id: testCase

    name: "LessonCards"
    when: windowShown

    readonly property string lessonPath: "/api/v1/courses/jlpt-n5/lessons/12"
    readonly property string kanjiSearch: "/api/v1/kanji/search"
    // An 8 × 8 PNG.

    Component {
        id: windowComponent

        Window {
            readonly property alias stack: stack

            width: 900
            height: 720
            visible: true

            StackView {
                id: stack

                anchors.fill: parent
            }
        }
    }

    Component {
        id: workspaceComponent

        LessonWorkspacePage {}
    }

    function initTestCase() {
        QVMotion.reduceMotion = true
        AppModel.selectedLevel = "N5"
    }

    function kanji(fields) {
        return Object.assign({ ch: "日", hv: "nhật", on: "ニチ", kun: "ひ", strokes: 4, radical: "日",
                               meaning: "mặt trời", mnemonic: "" }, fields)
    }

    function grammar(fields) {
        return Object.assign({ id: "g1", pattern: "〜は〜です", meaning: "A là B", usage: "", formula: "",
                               examples: [] }, fields)
    }

    function pattern(fields) {
        return Object.assign({ id: 1, level: "N5", category: "", pattern_name: "N は N です",
                               formula_structure: "", sentence_ja: "私は学生です。", sentence_vi: "Tôi là sinh viên.",
                               sentence_en: "I am a student." }, fields)
    }

    function question(n, fields) {
        return Object.assign({ q: "Q" + n, options: ["a", "b", "c", "d"], correct: 1, explain: "E" + n }, fields)
    }

    // Lesson 12 with one word and the given parts; opens it on the tab titled `tab`.
    function open(parts, tab, patterns) {
        const value = JSON.parse(study.lessonJson(12, 1))
        Object.assign(value, parts)
        fakeService.answerJson("GET", lessonPath, JSON.stringify(value))
        fakeService.answerJson("GET", "/api/v1/patterns", JSON.stringify(patterns ?? []))
        study.clearSpeech()
        const window = createTemporaryObject(windowComponent, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        window.stack.push(workspaceComponent, { level: "N5", lessonNo: 12 })
        const page = window.stack.currentItem
        tryVerify(() => !window.stack.busy)
        tryCompare(page.workspace, "loaded", true)
        const index = page.workspace.tabs.findIndex(t => t.title === tab)
        verify(index >= 0, tab)
        page.workspace.currentTab = index
        return { window: window, page: page, ws: page.workspace }
    }

    // Colours as drawn (a text's colour keeps 8 bits a channel).
    function sameColour(a, b) {
        return String(a) === String(b)
    }

    function item(parent, name) {
        tryVerify(() => findChild(parent, name) !== null, 3000, "found " + name)
        return findChild(parent, name)
    }

    function shown(parent, names) {
        const result = {}
        for (const name of names)
            result[name] = findChild(parent, name).visible
        return result
    }

    function test_kanjiLines_data() {
        return [
            { tag: "every part", fields: { mnemonic: "**nhớ**", related_words: [
                          { expression: "日本", reading: "にほん", meaning: "Nhật Bản" },
                          { expression: "毎日", reading: "まいにち", meaning: "mỗi ngày" },
                          { expression: "日本", reading: "にっぽん", meaning: "Nhật Bản" }] },
              shown: { kanjiHanViet: true, kanjiMnemonic: true, kanjiRelated: true }, related: 3,
              line: "On: ニチ   Kun: ひ   4 strokes   Radical 日" },
            { tag: "no related words", fields: { hv: "", related_words: [] },
              shown: { kanjiHanViet: false, kanjiMnemonic: false, kanjiRelated: false }, related: 0,
              line: "On: ニチ   Kun: ひ   4 strokes   Radical 日" },
            { tag: "strokes only", fields: { on: "", kun: "", radical: "", strokes: 0 },
              shown: { kanjiRelated: false }, related: 0, line: "0 strokes" },
        ]
    }

    function test_kanjiLines(data) {
        const s = open({ kanji: [kanji(data.fields)] }, "Kanji")
        const card = item(s.page, "lesson-kanji-日")
        compare(shown(card, Object.keys(data.shown)), data.shown)
        compare(item(card, "kanjiReadingLine").text, data.line)
        compare(item(card, "kanjiMeaning").text, "mặt trời")
        for (let i = 0; i < 3; ++i)
            compare(findChild(card, "kanjiRelated-" + i) !== null, i < data.related, "related row " + i)
        if (data.related > 0)
            compare(item(card, "kanjiRelated-2").Accessible.name, "日本, にっぽん, Nhật Bản", "rows by position")
    }

    function test_grammarLines_data() {
        return [
            { tag: "pattern and meaning only", fields: {},
              shown: { grammarReading: false, grammarFormula: false, grammarUsage: false, grammarExamples: false,
                       grammarMnemonic: false } },
            { tag: "every part", fields: { reading: "は", formula: "N1 は N2 です", usage: "polite", mnemonic: "*x*",
                                           examples: [{ ja: "本です。", vi: "Là sách." }] },
              shown: { grammarReading: true, grammarFormula: true, grammarUsage: true, grammarExamples: true,
                       grammarMnemonic: true } },
        ]
    }

    function test_grammarLines(data) {
        const s = open({ grammar: [grammar(data.fields)] }, "Grammar")
        const card = item(s.page, "lesson-grammar-0")
        compare(shown(card, Object.keys(data.shown)), data.shown)
        verify(item(card, "grammarPattern").visible)
        compare(item(card, "grammarMeaning").text, "A là B")
    }

    function test_patternLines_data() {
        return [
            { tag: "empty parts", fields: {},
              shown: { patternCategory: false, patternFormula: false, patternFurigana: false, patternUsageNote: false,
                       patternDivider: true, patternSentenceJa: true, patternSentenceVi: true } },
            { tag: "every part", fields: { category: "Giới thiệu", formula_structure: "N1 は N2 です",
                                           furigana: "わたしはがくせいです。", usage_note: "は đọc là わ" },
              shown: { patternCategory: true, patternFormula: true, patternFurigana: true, patternUsageNote: true,
                       patternDivider: true, patternSentenceJa: true, patternSentenceVi: true } },
        ]
    }

    function test_patternLines(data) {
        const s = open({}, "Sentence patterns", [pattern(data.fields)])
        const card = item(s.page, "lesson-pattern-0")
        compare(shown(card, Object.keys(data.shown)), data.shown)
        compare(item(card, "patternSentenceVi").text, "Tôi là sinh viên.")
        for (const text of findChildrenTexts(card))
            verify(text !== "I am a student.", "the English sentence never shows")
    }

    function findChildrenTexts(parent) {
        const texts = []
        const walk = node => {
            if (node.text !== undefined && typeof node.text === "string")
                texts.push(node.text)
            const children = node.children
            for (let i = 0; children && i < children.length; ++i)
                walk(children[i])
        }
        walk(parent)
        return texts
    }

    function test_readingShowsItsFourParts() {
        const s = open({ reading: { title: "", passage_ja: "", passage_vi: "", audio_text: "" } }, "Reading")
        const card = item(s.page, "lesson-reading")
        compare(shown(card, ["readingTitle", "readingListen", "readingPassageJa", "readingPassageVi"]),
                { readingTitle: true, readingListen: true, readingPassageJa: true, readingPassageVi: true })
        mouseClick(item(card, "readingListen"))
        compare(study.singles, [""], "an empty audio text goes to the engine as it is")
    }

    function test_speechButtonsSayTheirTexts() {
        const s = open({ grammar: [grammar({ reading: "はです", examples: [{ ja: "一。", vi: "1" },
                                                                         { ja: "二。", vi: "2" }] })],
                         reading: { title: "T", passage_ja: "はじめまして。", passage_vi: "V",
                                    audio_text: "はじめまして" } },
                       "Grammar", [pattern()])
        const card = item(s.page, "lesson-grammar-0")
        const listen = item(card, "grammarListen")
        compare(listen.Accessible.name, "Listen to 〜は〜です")
        Settle.click(testCase, listen)
        Settle.click(testCase, item(card, "grammarExample-1"))
        compare(item(card, "grammarExample-1").Accessible.name, "Hear example: 二。")
        mouseClick(listen)
        compare(study.singles, ["〜は〜です", "二。", "〜は〜です"])

        study.clearSpeech()
        s.ws.currentTab = s.ws.tabs.findIndex(t => t.title === "Sentence patterns")
        const patternListen = item(item(s.page, "lesson-pattern-0"), "patternListen")
        compare(patternListen.Accessible.name, "Listen to pattern N は N です")
        Settle.click(testCase, patternListen)
        s.ws.currentTab = s.ws.tabs.findIndex(t => t.title === "Reading")
        const readingListen = item(item(s.page, "lesson-reading"), "readingListen")
        readingListen.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        compare(study.singles, ["私は学生です。", "はじめまして"])
        compare(study.stops, 0, "the cards never stop speech")
    }

    function test_tile_data() {
        return [
            { tag: "no picture", path: "", picture: false },
            { tag: "an absolute address", path: "absolute", picture: true },
            { tag: "a relative path", path: "/img/kanji-hi.png", picture: true },
            { tag: "a broken picture", path: "/img/broken.png", picture: false },
        ]
    }

    function test_tile(data) {
        Picture.serve(fakeService, "/img/kanji-hi.png")
        fakeService.answerBytes("GET", "/img/broken.png", "bm90IGEgcGljdHVyZQ==", "image/png")
        if (data.tag === "a broken picture")
            ignoreWarning(new RegExp("Error decoding: .*/img/broken\\.png"))
        const path = data.path === "absolute" ? fakeService.address("/img/kanji-hi.png") : data.path
        const s = open({ kanji: [kanji({ image_url: path })] }, "Kanji")
        const card = item(s.page, "lesson-kanji-日")
        const tile = item(card, "kanjiTile")
        compare(tile.Accessible.name, "Character 日")
        compare(item(card, "lesson-kanji-detail-日").Accessible.name, "Break down 日")
        compare(tile.width, 72)
        if (data.picture) {
            tryVerify(() => tile.pictureShown, 5000, "the picture loads")
            verify(!item(tile, "kanjiTileGlyph").visible)
        } else {
            if (data.path.length > 0)
                tryCompare(item(tile, "kanjiTilePicture"), "status", Image.Error)
            verify(item(tile, "kanjiTileGlyph").visible)
            compare(item(tile, "kanjiTileGlyph").font.pixelSize, 44)
        }
    }

    function test_breakDownOpensTheKanjisSheet() {
        fakeService.answerJson("GET", kanjiSearch, JSON.stringify([{ ch: "明", level: "N4", strokes: 8 },
                                                                    { ch: "日", level: "N5", strokes: 4 }]))
        const s = open({ kanji: [kanji({})] }, "Kanji")
        const button = item(s.page, "lesson-kanji-detail-日")
        button.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        tryVerify(() => s.ws.kanjiDetail.ch === "日")
        const sheet = s.page.kanjiSheet
        tryVerify(() => sheet.opened)
        const first = sheet.stack.currentItem
        compare(first.objectName, "kanjiDetailPage")
        compare(first.kanji.ch, "日")
        first.detail.redraw()
        compare(first.replay, 1)

        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)
        compare(Object.keys(s.ws.kanjiDetail).length, 0, "closing clears the kanji")

        Settle.click(testCase, button)
        tryVerify(() => sheet.opened)
        const second = sheet.stack.currentItem
        verify(second !== first, "a new page")
        compare(second.replay, 0)
        mouseClick(item(sheet.contentItem, "kanjiSheetClose"))
        tryVerify(() => !sheet.visible)
        compare(Object.keys(s.ws.kanjiDetail).length, 0)
    }

    function test_quiz() {
        const quiz = []
        for (let n = 1; n <= 11; ++n)
            quiz.push(question(n))
        const s = open({ quiz: quiz }, "Quiz")
        const section = item(s.page, "lessonQuiz")
        compare(item(section, "quizCountLine").text, "10/11 questions — retry for a new set")
        verify(findChild(section, "quiz-question-9") !== null)
        compare(findChild(section, "quiz-question-10"), null)
        const row = (q, o) => item(section, "quiz-option-" + q + "-" + o)
        compare(row(0, 1).Accessible.name, "Answer 2: b")

        // A wrong pick by Space on the focused row.
        row(0, 3).forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        const first = item(section, "quiz-question-0")
        const symbol = r => findChild(r, "quizOptionSymbol")
        tryVerify(() => !row(0, 0).enabled)
        verify(sameColour(row(0, 3).background.border.color, QVColor.sakura))
        compare(symbol(row(0, 3)).symbol, "xmark.circle.fill")
        verify(sameColour(row(0, 1).background.border.color, QVColor.matcha))
        compare(symbol(row(0, 1)).symbol, "checkmark.circle.fill")
        verify(!symbol(row(0, 0)).visible && !symbol(row(0, 2)).visible)
        compare(row(0, 0).background.color.a, 0, "no fill")
        for (let o = 0; o < 4; ++o)
            verify(!row(0, o).enabled, "row " + o + " locked")
        const explanation = item(first, "quizExplanation")
        verify(explanation.visible)
        verify(sameColour(explanation.color, QVColor.sakura))

        // A second tap changes nothing; the other questions stay open.
        mouseClick(row(0, 1))
        verify(sameColour(row(0, 3).background.border.color, QVColor.sakura))
        verify(row(1, 0).enabled)
        verify(!item(item(section, "quiz-question-1"), "quizExplanation").visible)

        // A right pick.
        Settle.click(testCase, row(1, 1))
        tryVerify(() => !row(1, 0).enabled)
        compare(symbol(row(1, 1)).symbol, "checkmark.circle.fill")
        verify(!symbol(row(1, 0)).visible)
        verify(sameColour(item(item(section, "quiz-question-1"), "quizExplanation").color, QVColor.matcha))

        // Shown again after another tab, the quiz starts with no picks.
        s.ws.currentTab = 0
        tryVerify(() => findChild(s.page, "lessonQuiz") === null)
        s.ws.currentTab = s.ws.tabs.findIndex(t => t.title === "Quiz")
        const again = item(s.page, "lessonQuiz")
        tryVerify(() => findChild(again, "quiz-option-0-0") !== null)
        verify(item(again, "quiz-option-0-0").enabled)
        verify(!item(item(again, "quiz-question-0"), "quizExplanation").visible)
    }

    function test_aQuestionWithoutOptionsShowsItsTextOnly() {
        const s = open({ quiz: [question(1, { options: [], correct: 0 }), question(2, { correct: 7 })] }, "Quiz")
        const section = item(s.page, "lessonQuiz")
        compare(item(section, "quizCountLine").visible, false)
        const lone = item(section, "quiz-question-0")
        compare(item(lone, "quizQuestionText").text, "Q1")
        verify(!item(lone, "quizExplanation").visible)
        // A right answer outside the options: the pick shows wrong, the explanation sakura.
        Settle.click(testCase, item(section, "quiz-option-1-0"))
        const other = item(section, "quiz-question-1")
        tryVerify(() => item(other, "quizExplanation").visible)
        verify(sameColour(item(other, "quizExplanation").color, QVColor.sakura))
        compare(findChild(item(section, "quiz-option-1-0"), "quizOptionSymbol").symbol, "xmark.circle.fill")
    }

    // The kanji tab of a lesson with a picture-less kanji and related words, in both themes.
    function test_screenshots() {
        const s = open({ kanji: [kanji({ mnemonic: "Khung hình **mặt trời** với một vạch ở giữa.",
                                        related_words: [{ expression: "日本", reading: "にほん", meaning: "Nhật Bản" },
                                                        { expression: "毎日", reading: "まいにち", meaning: "mỗi ngày" }] }),
                                 kanji({ ch: "本", hv: "bản", on: "ホン", kun: "もと", strokes: 5, radical: "木",
                                         meaning: "gốc, sách" })],
                         grammar: [grammar({ formula: "N1 は N2 です", usage: "polite",
                                             examples: [{ ja: "私は学生です。", vi: "Tôi là sinh viên." }] })],
                         quiz: [question(1), question(2)] }, "Kanji", [pattern({ category: "Giới thiệu" })])
        item(s.page, "lesson-kanji-本")
        const shoot = (name, theme) => {
            QVColor.dark = theme === "dark"
            wait(100)
            Settle.frame(s.page)
            grabImage(s.page).save(fakeService.artifactPath(name + "-" + theme + ".png"))
        }
        shoot("lesson-kanji", "light")
        shoot("lesson-kanji", "dark")
        s.ws.currentTab = s.ws.tabs.findIndex(t => t.title === "Quiz")
        Settle.click(testCase, item(s.page, "quiz-option-0-2"))
        shoot("lesson-quiz", "light")
        shoot("lesson-quiz", "dark")
        s.ws.currentTab = s.ws.tabs.findIndex(t => t.title === "Grammar")
        item(s.page, "lesson-grammar-0")
        shoot("lesson-grammar", "light")
        shoot("lesson-grammar", "dark")
        QVColor.dark = false
    }
}
