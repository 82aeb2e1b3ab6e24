import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle
import "contrast.js" as Contrast

// The card face's loaded back sections and the content report sheet, each
// on its own over the real model, the loopback fake service and the test
// clock.
TestCase {
    id: testCase

    name: "StudyCardBack"
    when: windowShown

    Component {
        id: faceWindow

        Window {
            property alias face: face

            width: 560
            height: 900
            visible: true

            CardFace {
                id: face

                width: 520
                height: implicitHeight
                revealed: true
            }
        }
    }

    // A turned card lower than its back, in the application's window: the
    // back scrolls, and Tab brings what it reaches into view.
    Component {
        id: shortFaceWindow

        QVApplicationWindow {
            property alias face: face

            width: 560
            height: 360
            visible: true

            CardFace {
                id: face

                x: 20
                y: 20
                width: 520
                height: 320
                revealed: true
            }
        }
    }

    // The report sheet over a window of the application's size, which it
    // keeps inside.
    Component {
        id: sheetWindow

        QVApplicationWindow {
            id: sheetHost

            required property var card
            readonly property alias sheet: sheet

            width: 1020
            height: 600
            visible: true

            ContentReportSheet {
                id: sheet

                card: sheetHost.card
            }
        }
    }

    FontMetrics {
        id: metrics
    }

    function card(kind, id, expression, pos, reading) {
        return { itemKey: kind + ":" + id, kind: kind, expression: expression, reading: reading || "よみ",
                 meaning: "nghĩa", level: "N5", pos: pos || [], hasExample: false }
    }

    function serveSections() {
        fakeService.answerJson("GET", "/api/v1/kanji/search", JSON.stringify([
            { ch: "日", level: "N5", strokes: 4, on_readings: ["ニチ", "ジツ"], kun_readings: ["ひ"],
              radicals: ["<b>日</b>"] }]))
        fakeService.answerJson("GET", "/api/v1/grammar/sense-examples", JSON.stringify([1, 2].map(i => ({
            id: i, grammar_id: 12, pattern: "は", level: "N5", sense_no: 1, sense_tag: "<i>topic</i>",
            formula: i === 2 ? "N + は" : "", sentence_ja: "私は学生です" + i, sentence_vi: "Tôi là học sinh",
            sentence_en: "", focus_grammar: "は", cloze_sentence: "私＿＿学生です", cloze_answer: "は",
            cloze_distractors: ["が", "は", "を"] }))))
        fakeService.answerJson("GET", "/api/v1/word-pairs", JSON.stringify([{
            id: 3, pair_type: "transitivity", type_label: "tự/tha", target_word: "開く", target_reading: "あく",
            target_meaning: "mở", partner_word: "開ける", partner_reading: "あける", partner_meaning: "mở ra",
            particle_target: "が", particle_partner: "を", level: "N5", lesson_no: 1 }]))
    }

    function face(value) {
        const window = createTemporaryObject(faceWindow, testCase)
        verify(window !== null)
        window.face.card = value
        return window.face
    }

    function visibleItem(parent, name) {
        const found = findChild(parent, name)
        return found !== null && found.visible
    }

    function test_sectionsByKind_data() {
        return [
            { tag: "verb", card: card("vocab", 1, "開く", ["v5k", "vi"], "あく"),
              shown: ["wordPairsSlot", "conjugationSlot", "actionRowSlot"] },
            { tag: "noun", card: card("vocab", 2, "学校", ["n"]), shown: ["wordPairsSlot", "actionRowSlot"] },
            { tag: "kanji", card: card("kanji", "日", "日"), shown: ["kanjiDetailsSlot", "actionRowSlot"] },
            { tag: "grammar", card: card("grammar", 12, "は"), shown: ["grammarExamplesSlot", "actionRowSlot"] },
        ]
    }

    function test_sectionsByKind(data) {
        serveSections()
        const f = face(data.card)
        const slots = ["kanjiDetailsSlot", "grammarExamplesSlot", "wordPairsSlot", "conjugationSlot",
                       "actionRowSlot"]
        tryVerify(() => slots.every(slot => visibleItem(f, slot) === data.shown.includes(slot)), 3000,
                  "shown: " + data.shown)
    }

    function test_loadedSectionsShowTheServiceTextsAsPlainText() {
        serveSections()
        const kanji = face(card("kanji", "日", "日"))
        tryVerify(() => visibleItem(kanji, "kanjiRadicals"))
        compare(findChild(kanji, "kanjiStrokes").text, "4 strokes")
        compare(findChild(kanji, "kanjiOn").text, "On: ニチ・ジツ")
        verify(!findChild(kanji, "kanjiSpinner").visible)

        const grammar = face(card("grammar", 12, "は"))
        tryVerify(() => visibleItem(grammar, "grammarExample1"))
        verify(visibleItem(grammar, "grammarStructure"))
        // Options: the answer, then the distractors; the repeated answer is a button of its own.
        const wrong = findChild(grammar, "cloze0_1")
        const repeated = findChild(grammar, "cloze0_2")
        compare(findChild(grammar, "cloze0_0").look, "neutral")
        Settle.click(testCase, wrong)
        compare(wrong.look, "wrongPick")
        compare(findChild(grammar, "cloze0_0").look, "right")
        compare(repeated.look, "right")
        compare(findChild(grammar, "cloze1_1").look, "neutral", "another example keeps its own picks")
    }

    // The longest backs as they are drawn: the verb's sections stack in
    // their order, and a wrong cloze pick shows beside the right answer.
    function test_screenshots() {
        serveSections()
        const verb = face(card("vocab", 5, "開く", ["v5k"], "あく"))
        tryVerify(() => visibleItem(verb, "conjugationSlot") && visibleItem(verb, "wordPair0"))
        // The sections are laid out at the next polish after they show: on a
        // slow machine that may come after the first look.
        const order = () => ["meaningSection", "wordPairsSlot", "conjugationSlot", "actionRowSlot"]
            .map(name => findChild(verb, name).mapToItem(verb, 0, 0).y)
        tryVerify(() => order().every((y, i, ys) => i === 0 || y > ys[i - 1]), 5000,
                  "the sections in their order: " + order())
        wait(100)
        grabImage(verb).save(fakeService.artifactPath("study-card-back-verb.png"))
        const grammar = face(card("grammar", 13, "は"))
        tryVerify(() => visibleItem(grammar, "grammarExample1"))
        Settle.click(testCase, findChild(grammar, "cloze0_1"))
        compare(findChild(grammar, "cloze0_1").look, "wrongPick")
        compare(findChild(grammar, "cloze0_0").look, "right")
        wait(100)
        grabImage(grammar).save(fakeService.artifactPath("study-card-back-grammar.png"))
    }

    function test_aFailedKanjiLoadStopsTheSpinner() {
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        const f = face(card("kanji", "月", "月"))
        tryVerify(() => visibleItem(f, "kanjiDetailsSlot"))
        tryVerify(() => !findChild(f, "kanjiSpinner").visible)
        verify(!visibleItem(f, "kanjiRadicals"))
    }

    function test_saveFollowsTheNotebook() {
        serveSections()
        const f = face(card("vocab", 77, "学校", ["n"]))
        const save = findChild(f, "card-save")
        tryVerify(() => save !== null && save.visible)
        compare(save.text, "Save")
        mouseClick(save)
        compare(save.text, "Saved")
        mouseClick(save)
        compare(save.text, "Save")
    }

    // Tab from the sentence's speaker reaches Save, the back's last row, and
    // scrolls it into view with its focus ring drawn whole below it.
    function test_tabShowsTheLastRowWithItsFocusRing() {
        serveSections()
        const window = createTemporaryObject(shortFaceWindow, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        const f = window.face
        f.card = Object.assign(card("vocab", 78, "学生", ["n"], "がくせい"),
                               { hasExample: true, exampleJa: "私は学生です。", exampleVi: "Tôi là sinh viên." })
        const save = findChild(f, "card-save")
        tryVerify(() => save !== null && save.visible && visibleItem(f, "wordPair0"))
        const scroller = findChild(f, "cardBack")
        tryVerify(() => scroller.contentHeight > scroller.height + 20, 3000, "the back scrolls: " + scroller.contentHeight + " in " + scroller.height)
        findChild(f, "card-tts-example").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        verify(save.activeFocus, "Tab reaches Save")
        Settle.frame(f)
        const below = save.mapToItem(window.contentItem, 0, save.height)
        const ring = Contrast.over(QVColor.alpha(QVColor.accent, 0.8), QVColor.surface)
        const drawn = Contrast.count(grabImage(window.contentItem),
                                     Qt.rect(below.x + 12, below.y + 1, save.width - 24, 1), ring)
        verify(drawn >= save.width - 24 - 2, "the ring's lower edge is drawn: " + drawn + " of " + (save.width - 24))
    }

    function cleanup() {
        QVColor.dark = false
        QVMotion.reduceMotion = false
    }

    // The sheet open in a window of the given size, which has the keys.
    function openSheet(width, height) {
        const window = createTemporaryObject(sheetWindow, testCase, { card: card("kanji", "日", "日"),
                                                                     width: width ?? 1020, height: height ?? 600 })
        window.requestActivate()
        tryVerify(() => window.active)
        const s = window.sheet
        s.open()
        tryVerify(() => s.opened)
        return s
    }

    function sheet(note) {
        const s = openSheet()
        findChild(s.contentItem, "reportNote").text = note
        return s
    }

    function test_aSentReportClosesTheSheetAfterItsThanks() {
        fakeService.answerJson("POST", "/api/v1/content/report", '{"success": true}')
        fakeService.clear()
        const s = sheet("  wrong reading \n")
        mouseClick(findChild(s.contentItem, "reportIssue2"))
        mouseClick(findChild(s.contentItem, "reportSend"))
        tryVerify(() => findChild(s.contentItem, "reportSent").visible)
        const expected = { contentType: "kanji", contentId: "kanji:日", issue: "typo", note: "wrong reading" }
        if (AppModel.isLoggedIn)
            expected.userId = AppModel.userEmail
        compare(JSON.parse(fakeService.bodies("/api/v1/content/report")[0]), expected)
        verify(!findChild(s.contentItem, "reportSend").enabled)
        study.advance(699)
        verify(s.opened)
        study.advance(1)
        tryVerify(() => !s.visible)
    }

    // The note as the learner writes it, in the smallest and the default
    // window and in both schemes: a click low in the empty box gives it the
    // keys; what is typed is drawn at its font's height; the box grows by a
    // line from the fourth to the fifth, every line drawn, then stays and
    // scrolls with the cursor in view; the sheet stays in the window.
    function test_theNoteShowsWhatIsTyped_data() {
        return [
            { tag: "1020x600, light", width: 1020, height: 600, dark: false },
            { tag: "1180x680, dark", width: 1180, height: 680, dark: true }
        ]
    }

    function test_theNoteShowsWhatIsTyped(data) {
        QVMotion.reduceMotion = true
        QVColor.dark = data.dark
        const s = openSheet(data.width, data.height)
        const window = s.parent.Window.window
        const note = findChild(s.contentItem, "reportNote")
        // The box: the view that scrolls the note, drawn with its border;
        // inside it, clear of the border and its rounded corners.
        const box = note.parent.parent
        const inside = () => box.mapToItem(window.contentItem, 4, 4, box.width - 8, box.height - 8)
        Settle.frame(box)
        const corner = inside()
        const empty = grabImage(window.contentItem).pixel(corner.x + corner.width - 2, corner.y + corner.height - 2)
        const type = text => {
            for (const key of text)
                keyClick(key === "\n" ? Qt.Key_Return : key)
            Settle.frame(box)
        }
        // What of the typed text is drawn before the cursor, in the window.
        const drawnText = () => {
            const image = grabImage(window.contentItem)
            const at = inside()
            const cursor = note.mapToItem(window.contentItem, note.cursorRectangle.x, 0).x
            return Contrast.inked(image, Qt.rect(at.x, at.y, cursor - 1 - at.x, at.height), empty)
        }

        mouseClick(box, box.width - 12, box.height - 6)
        verify(note.activeFocus, "a click low in the box gives the note the keys")
        const threeLines = box.height
        type("Hello")
        compare(note.text, "Hello")
        metrics.font = note.font
        const glyphs = metrics.tightBoundingRect("Hello")
        const hello = drawnText()
        verify(hello !== null, "Hello drawn")
        verify(hello.bottom - hello.top + 1 >= glyphs.height - 2 && hello.right - hello.left + 1 >= glyphs.width - 2,
               "Hello drawn " + (hello.right - hello.left + 1) + " × " + (hello.bottom - hello.top + 1) + " px, its glyphs "
               + glyphs.width + " × " + glyphs.height)
        compare(box.height, threeLines, "one line in a box of three")

        type("\nline 2\nline 3")
        compare(box.height, threeLines, "three lines in a box of three")
        type("\nline 4")
        const step = box.height - threeLines
        verify(step > glyphs.height, "the box grows by a line: " + step)
        type("\nline 5")
        compare(box.height, threeLines + 2 * step, "five lines")
        // Each of the five lines is drawn in its band of the box.
        const image = grabImage(window.contentItem)
        const first = note.mapToItem(window.contentItem, 0, note.topPadding)
        for (let line = 0; line < 5; ++line) {
            const band = Qt.rect(inside().x, first.y + line * step, box.width / 2, step)
            verify(Contrast.inked(image, band, empty) !== null, "line " + (line + 1) + " drawn")
        }

        type("\nline 6\nline 7")
        compare(box.height, threeLines + 2 * step, "the box stays at five lines")
        verify(box.contentY > 0, "it scrolls")
        const cursor = note.mapToItem(window.contentItem, note.cursorRectangle.x, note.cursorRectangle.y,
                                      1, note.cursorRectangle.height)
        const shown = inside()
        verify(cursor.y >= shown.y && cursor.y + cursor.height <= shown.y + shown.height,
               "the cursor at " + cursor.y + " in view from " + shown.y + " to " + (shown.y + shown.height))
        const last = drawnText()
        verify(last !== null && last.bottom >= cursor.y + cursor.height / 2, "the last line drawn by the cursor")
        verify(s.y >= 0 && s.y + s.height <= window.height, "the sheet in the window: " + s.y + " + " + s.height)
        grabImage(window.contentItem).save(fakeService.artifactPath("report-note-" + (data.dark ? "dark" : "light")
                                                                    + ".png"))
    }

    // A failure whose message runs over many lines keeps the sheet in the
    // smallest window: it scrolls, and Tab from Close brings Send into view.
    function test_aLongFailureKeepsTheSheetInTheWindow() {
        fakeService.answerJson("POST", "/api/v1/content/report", JSON.stringify({ detail: "busy ".repeat(300) }), 500)
        const s = sheet("my note")
        const window = s.parent.Window.window
        mouseClick(findChild(s.contentItem, "reportSend"))
        const error = findChild(s.contentItem, "reportError")
        tryVerify(() => error.visible)
        Settle.frame(error)
        verify(s.implicitHeight > window.height, "the whole sheet is taller than the window")
        verify(s.y >= 0 && s.y + s.height <= window.height, "the sheet in the window: " + s.y + " + " + s.height)
        const send = findChild(s.contentItem, "reportSend")
        findChild(s.contentItem, "reportClose").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        verify(send.activeFocus)
        Settle.frame(send)
        const at = send.mapToItem(s.contentItem, 0, 0)
        verify(at.y >= 0 && at.y + send.height <= s.contentItem.height,
               "Send at " + at.y + " in the sheet's " + s.contentItem.height)
    }

    // Tab leaves the note for the buttons and types nothing into it.
    function test_tabLeavesTheNote() {
        const s = sheet("wrong reading")
        const note = findChild(s.contentItem, "reportNote")
        note.forceActiveFocus(Qt.TabFocusReason)
        note.cursorPosition = note.length
        keyClick(Qt.Key_Tab)
        compare(note.text, "wrong reading")
        verify(findChild(s.contentItem, "reportClose").activeFocus, "Close has the focus")
        keyClick(Qt.Key_Backtab)
        verify(note.activeFocus)
    }

    function test_aFailureKeepsTheNote_data() {
        return [
            { tag: "service error", status: 500, body: "{}" },
            { tag: "success false", status: 200, body: '{"success": false}' },
        ]
    }

    function test_aFailureKeepsTheNote(data) {
        fakeService.answerJson("POST", "/api/v1/content/report", data.body, data.status)
        const s = sheet("my note")
        mouseClick(findChild(s.contentItem, "reportSend"))
        const error = findChild(s.contentItem, "reportError")
        tryVerify(() => error.visible)
        verify(error.text.startsWith("Couldn't send report: "), error.text)
        compare(findChild(s.contentItem, "reportNote").text, "my note")
        verify(findChild(s.contentItem, "reportSend").enabled)
        verify(!findChild(s.contentItem, "reportSent").visible)
        study.advance(1000)
        verify(s.opened)
    }
}
