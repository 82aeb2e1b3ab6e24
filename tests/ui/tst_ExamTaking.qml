import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The Exams section in a whole window over the real model and stores, the
// loopback fake service and the test clock: taking an exam in both modes,
// the keys, the palette, the clock, the result, the retake and the failure,
// and an exam under way kept across a visit to another section.
TestCase {
    id: testCase

    name: "ExamTaking"
    when: windowShown

    readonly property string userJson: JSON.stringify({
        id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
        session_token: "tok-1", email_verified: true
    })

    Component {
        id: mainComponent

        Main {}
    }

    // `count` questions whose right option is the first; question i is of
    // type "vocab" when i is even, else "kanji_reading".
    function questionsJson(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({
                id: 900 + i, level: "N5", task: i % 2 === 0 ? "vocab" : "kanji_reading",
                task_label: i % 2 === 0 ? "Từ vựng" : "Cách đọc chữ Hán", question_title: "Chọn cách đọc",
                question: "問題 " + (i + 1), options: ["đúng " + i, "sai A", "sai B", "sai C"], correct_answer: 1,
                explanation_vi: "Giải thích " + i, key_ref: "vocab:" + (900 + i)
            })
        return JSON.stringify(list)
    }

    function serveExam(count, taskLabel) {
        fakeService.answerJson("GET", "/api/v1/exam/tasks",
                               JSON.stringify([{ task: "vocab", task_label: "Từ vựng", count: 40 }]))
        const questions = JSON.parse(questionsJson(count))
        if (taskLabel)
            questions.forEach(q => q.task_label = taskLabel)
        fakeService.answerJson("GET", "/api/v1/exam/generate", JSON.stringify(questions))
    }

    function openWindow() {
        wait(0)
        const window = createTemporaryObject(mainComponent, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        if (!window.activeFocusItem) {
            window.hide()
            window.show()
            window.requestActivate()
            tryVerify(() => window.active && window.activeFocusItem !== null)
        }
        return window
    }

    function initTestCase() {
        if (AppModel.isLoggedIn)
            return
        fakeService.answerJson("POST", "/api/v1/auth/login", userJson)
        const window = openWindow()
        const form = findChild(window.contentItem, "authPage").form
        form.email = "an@example.com"
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        window.destroy()
    }

    // A window on the Exams section with an exam of `count` questions under
    // way in the given mode.
    function examWindow(count, mode, taskLabel) {
        QVMotion.reduceMotion = true
        testModel.selectedLevel = "N5"
        serveExam(count, taskLabel)
        const window = openWindow()
        window.navigator.select("exam")
        const page = findChild(window.contentItem, "page-exam")
        verify(page !== null)
        // The section's stack takes no clicks while it fades the page in.
        const stack = findChild(window.contentItem, "detailStack")
        tryVerify(() => !stack.busy)
        tryCompare(page.screen, "phase", ExamScreenModel.Taking)
        page.screen.store.mode = mode
        return { window: window, page: page, screen: page.screen, store: page.screen.store }
    }

    function cleanup() {
        QVMotion.reduceMotion = false
        AppModel.themePref = "light"
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    function rowState(page, index) {
        return item(item(page, "exam-option-" + index), "omr-option-" + index).rowState
    }

    function states(page) {
        return [0, 1, 2, 3].map(i => rowState(page, i))
    }

    function pick(page, index) {
        const option = item(page, "exam-option-" + index)
        Settle.frame(option)
        mouseClick(option)
    }

    function test_practiceGradesEachAnswerAtOnce() {
        const e = examWindow(3, "practice")
        compare(states(e.page), ["neutral", "neutral", "neutral", "neutral"])
        verify(!item(e.page, "examExplanation").visible)
        compare(findChild(e.page, "exam-next"), null, "no forward button before an answer")
        pick(e.page, 0)
        compare(states(e.page), ["pickedRight", "missed", "missed", "missed"])
        compare(item(e.page, "examVerdict").text, "Correct!")
        verify(item(e.page, "examExplanation").visible)
        pick(e.page, 2)
        compare(e.store.answeredCount, 1)
        compare(rowState(e.page, 0), "pickedRight", "the first answer stays")

        mouseClick(item(e.page, "exam-next"))
        tryCompare(e.store, "currentIndex", 1)
        pick(e.page, 3)
        compare(states(e.page), ["correct", "missed", "missed", "pickedWrong"])
        compare(item(e.page, "examVerdict").text, "Correct answer: đúng 1")
        compare(item(e.page, "exam-sheet").text, "2/3")
    }

    function test_examModeMarksUntilTheSheetIsSubmitted() {
        const e = examWindow(3, "exam")
        pick(e.page, 1)
        compare(states(e.page), ["neutral", "marked", "neutral", "neutral"])
        pick(e.page, 2)
        compare(states(e.page), ["neutral", "neutral", "marked", "neutral"])
        verify(!item(e.page, "examExplanation").visible)
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        compare(e.store.currentIndex, 2)
        const forward = item(e.page, "exam-next")
        compare(forward.text, "Submit")

        const alert = item(e.page, "examSubmitAlert")
        mouseClick(forward)
        tryVerify(() => alert.opened)
        compare(e.screen.phase, ExamScreenModel.Taking, "the last question asks first")
        compare(findChild(alert.contentItem, "alertMessage").text,
                "2 unanswered questions count as wrong. Submit anyway?")
        mouseClick(findChild(alert.contentItem, "alertCancel"))
        tryVerify(() => !alert.opened)
        compare(e.screen.phase, ExamScreenModel.Taking, "Continue keeps the exam going")

        e.store.goTo(1)
        pick(e.page, 0)
        e.store.goTo(2)
        pick(e.page, 0)
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        tryVerify(() => alert.opened)
        compare(findChild(alert.contentItem, "alertMessage").text, "All 3 answered. Submit for grading?")
        mouseClick(findChild(alert.contentItem, "alertConfirm"))
        tryCompare(e.screen, "phase", ExamScreenModel.Finished)
        compare(e.screen.showSubmitConfirm, false)
    }

    function test_keysAnswerMoveAndFlag() {
        const e = examWindow(3, "exam")
        // The first question, reached with no key, rings no answer: the first
        // Tab rings A, the next B, and Space answers.
        tryVerify(() => item(e.page, "examAnswerGrid").activeFocus)
        keyClick(Qt.Key_Tab)
        verify(item(e.page, "omr-option-0").visualFocus)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Space)
        compare(states(e.page), ["neutral", "marked", "neutral", "neutral"])
        keyClick(Qt.Key_Left, Qt.ControlModifier)
        compare(e.store.currentIndex, 0, "nothing before the first question")
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        compare(e.store.currentIndex, 1)
        keyClick(Qt.Key_F)
        verify(e.store.isFlagged(1))
        compare(item(e.page, "exam-flag").symbol, "flag.fill")
        compare(item(e.page, "exam-flag").tint, QVColor.ochre)
        keyClick(Qt.Key_F)
        verify(!e.store.isFlagged(1))
        keyClick(Qt.Key_Left, Qt.ControlModifier)
        compare(e.store.currentIndex, 0)
        tryVerify(() => item(e.page, "omr-option-0").activeFocus)
    }

    // Whether `row`, an answer of the first line, is drawn with the focus
    // ring: its ring shown, and the pixel over the middle of its top edge,
    // where the ring runs, nearer the accent than the canvas above it is.
    // A row just pressed (Space answers it) springs back to its full size
    // over some frames, its ring scaled with it: the pixels are read once it
    // stands at its size, where the ring's two pixels lie where the probe
    // looks.
    function drawnRinged(window, row) {
        const ring = row.background.children[0]
        tryCompare(row, "scale", 1, 5000, "the row at rest")
        const shot = grabImage(window.contentItem)
        const at = y => {
            const p = row.mapToItem(window.contentItem, row.width / 2, y)
            return shot.pixel(Math.round(p.x), Math.round(p.y))
        }
        const accent = QVColor.accent
        const from = (c, to) => Math.abs(c.r - to.r) + Math.abs(c.g - to.g) + Math.abs(c.b - to.b)
        const edge = at(-2)
        const pixels = from(edge, accent) < from(edge, at(-14))
        compare(pixels, ring.visible, "the ring's pixels as it is shown")
        return ring.visible && pixels
    }

    // The answers drawn with the focus ring, by letter.
    function ringedAnswers(e) {
        let letters = ""
        for (let i = 0; i < 4; ++i) {
            const row = item(e.page, "omr-option-" + i)
            if (i < 2 ? drawnRinged(e.window, row) : row.background.children[0].visible)
                letters += row.letter
        }
        return letters
    }

    function clickInSheet(e, cell) {
        mouseClick(item(e.page, "exam-sheet"))
        const sheet = item(e.page, "examPaletteSheet")
        tryVerify(() => sheet.opened)
        const target = findChild(sheet.contentItem, cell)
        Settle.frame(target)
        mouseClick(target)
        tryVerify(() => !sheet.opened)
    }

    // A question reached with the mouse rings no answer, and Space or Return
    // answers nothing: an answer is graded at once. Tab rings A, which Space
    // then answers. The question reached with the forward shortcut, or with a
    // palette cell pressed by keys, rings A.
    function test_aQuestionReachedWithTheMouseRingsNoAnswer_data() {
        return [
            { tag: "Next question clicked", reach: e => mouseClick(item(e.page, "exam-next")) },
            { tag: "an inline palette cell clicked",
              reach: e => mouseClick(item(item(e.page, "examInlinePalette"), "exam-cell-1")) },
            { tag: "a cell of the palette sheet clicked", reach: e => clickInSheet(e, "exam-cell-1") }
        ]
    }

    function test_aQuestionReachedWithTheMouseRingsNoAnswer(data) {
        const e = examWindow(3, "exam")
        pick(e.page, 2)
        data.reach(e)
        tryCompare(e.store, "currentIndex", 1)
        Settle.frame(e.page)
        Settle.frame(e.page)
        verify(QVKeys.within(e.page, e.window.activeFocusItem), "the keys on the exam")
        compare(ringedAnswers(e), "")
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare(e.store.answeredCount, 1, "Space and Return answer nothing")
        compare(states(e.page), ["neutral", "neutral", "neutral", "neutral"])

        keyClick(Qt.Key_Tab)
        Settle.frame(e.page)
        compare(ringedAnswers(e), "A")
        keyClick(Qt.Key_Space)
        compare(states(e.page), ["marked", "neutral", "neutral", "neutral"])

        keyClick(Qt.Key_Right, Qt.ControlModifier)
        compare(e.store.currentIndex, 2)
        tryVerify(() => item(e.page, "omr-option-0").activeFocus)
        Settle.frame(e.page)
        compare(ringedAnswers(e), "A", "the question reached with the shortcut")

        // A palette cell reached with Tab and pressed with Space is the keys too.
        const cell = item(item(e.page, "examInlinePalette"), "exam-cell-0")
        cell.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(e.store.currentIndex, 0)
        tryVerify(() => item(e.page, "omr-option-0").activeFocus)
        Settle.frame(e.page)
        compare(ringedAnswers(e), "A", "the question reached with a ringed cell")
    }

    // The answer rows stay from question to question, so the row that took
    // an answer may still hold the keys as the next question comes: a
    // question reached with the keys rings A, which Space then answers, in
    // both modes and however the last answer came; one reached with the
    // mouse rings none, and Space answers nothing there.
    function test_anAnswerRowKeptForTheNextQuestionRingsByHowItCame_data() {
        const forward = () => keyClick(Qt.Key_Right, Qt.ControlModifier)
        return [
            { tag: "instant grading: Tab, Space, Ctrl+Right", mode: "practice", from: 0, by: "keys", to: 1,
              reach: forward, ring: "A" },
            { tag: "instant grading: Tab, Space, Ctrl+Left onto an unanswered question", mode: "practice", from: 1,
              by: "keys", to: 0, reach: () => keyClick(Qt.Key_Left, Qt.ControlModifier), ring: "A" },
            { tag: "instant grading: A clicked, Ctrl+Right", mode: "practice", from: 0, by: "mouse", to: 1,
              reach: forward, ring: "A" },
            { tag: "real exam: A clicked, Ctrl+Right", mode: "exam", from: 0, by: "mouse", to: 1, reach: forward,
              ring: "A" },
            { tag: "instant grading: Tab, Space, Next question clicked", mode: "practice", from: 0, by: "keys",
              to: 1, reach: e => mouseClick(item(e.page, "exam-next")), ring: "" }
        ]
    }

    function test_anAnswerRowKeptForTheNextQuestionRingsByHowItCame(data) {
        const e = examWindow(3, data.mode)
        e.store.goTo(data.from)
        // The page puts the keys on the question after the change.
        Settle.frame(e.page)
        tryVerify(() => item(e.page, "examAnswerGrid").activeFocus)
        if (data.by === "keys") {
            keyClick(Qt.Key_Tab)
            verify(item(e.page, "omr-option-0").visualFocus)
            keyClick(Qt.Key_Space)
        } else {
            pick(e.page, 0)
        }
        const given = data.mode === "practice" ? "pickedRight" : "marked"
        compare(rowState(e.page, 0), given, "A answered on the first question")

        data.reach(e)
        tryCompare(e.store, "currentIndex", data.to)
        Settle.frame(e.page)
        Settle.frame(e.page)
        verify(QVKeys.within(e.page, e.window.activeFocusItem), "the keys on the exam")
        compare(ringedAnswers(e), data.ring)
        keyClick(Qt.Key_Space)
        if (data.ring === "A") {
            compare(e.store.answeredCount, 2, "Space answers the ringed answer")
            compare(rowState(e.page, 0), given)
        } else {
            compare(e.store.answeredCount, 1, "Space answers nothing")
            compare(states(e.page), ["neutral", "neutral", "neutral", "neutral"])
        }
    }

    function test_paletteSheetJumpsAndCloses() {
        const e = examWindow(15, "exam")
        const chip = item(e.page, "exam-sheet")
        compare(chip.text, "0/15")
        mouseClick(chip)
        const sheet = item(e.page, "examPaletteSheet")
        tryVerify(() => sheet.opened)
        const cell = findChild(sheet.contentItem, "exam-cell-6")
        verify(cell !== null)
        Settle.frame(cell)
        mouseClick(cell)
        tryVerify(() => !sheet.opened)
        compare(e.store.currentIndex, 6)
        compare(e.screen.showSheet, false)

        mouseClick(chip)
        tryVerify(() => sheet.opened)
        mouseClick(findChild(sheet.contentItem, "examSheetDone"))
        tryVerify(() => !sheet.opened)
        compare(e.store.currentIndex, 6)

        // The inline cells jump without a sheet.
        mouseClick(item(item(e.page, "examInlinePalette"), "exam-cell-2"))
        compare(e.store.currentIndex, 2)
    }

    // The inline cells: as many columns of at least 34 px as the card holds,
    // shared out evenly, a full row reaching the card's inner edge, and a
    // short exam's few cells no wider than a long one's.
    function test_inlineCellsShareTheWidthInEvenColumns() {
        const e = examWindow(40, "practice")
        let palette = item(e.page, "examInlinePalette")
        Settle.frame(palette)
        const cells = [...Array(40).keys()].map(i => item(palette, "exam-cell-" + i))
        const width = cells[0].width
        verify(width >= 34)
        verify(cells.every(c => Math.abs(c.width - width) < 0.5))
        const firstRow = cells.filter(c => c.y === cells[0].y)
        verify(firstRow.length > 1 && firstRow.length < 40)
        // Whole-pixel cells: the row ends at the inner edge, short by less
        // than a pixel a column.
        const rowEnd = firstRow[firstRow.length - 1].mapToItem(palette, width, 0).x
        const inner = palette.width - 16
        verify(rowEnd <= inner && rowEnd > inner - firstRow.length, "row ends at " + rowEnd + " of " + inner)

        serveExam(5)
        e.screen.startExam()
        tryCompare(e.store, "questionTotal", 5)
        tryCompare(e.screen, "phase", ExamScreenModel.Taking)
        palette = item(e.page, "examInlinePalette")
        Settle.frame(palette)
        const few = [...Array(5).keys()].map(i => item(palette, "exam-cell-" + i))
        verify(few.every(c => Math.abs(c.width - width) < 0.5 && c.y === few[0].y))
    }

    // In the smallest window the question card's header keeps to one line
    // inside the card, every badge whole: the flag chip shows its symbol
    // alone, named in its tooltip; in the default window its label too.
    function test_theHeaderFitsTheCardOfTheSmallestWindow() {
        const e = examWindow(2, "practice", "Từ vựng theo ngữ cảnh")
        e.window.width = e.window.minimumWidth
        e.window.height = e.window.minimumHeight
        const card = item(e.page, "examQuestionCard")
        const flag = item(e.page, "examFlagChip")
        const level = item(e.page, "examLevelBadge")
        const type = item(e.page, "examTypeBadge")
        const flagLabel = item(flag, "buttonText")
        tryVerify(() => e.window.contentItem.width === 1020)
        Settle.frame(card)
        const r = flag.mapToItem(card, 0, 0, flag.width, flag.height)
        verify(r.x + r.width <= card.width - 24, "the flag chip ends at " + (r.x + r.width) + " of " + card.width)
        const l = level.mapToItem(card, 0, 0, level.width, level.height)
        const t = type.mapToItem(card, 0, 0, type.width, type.height)
        compare(t.y, l.y, "the type badge beside the level badge")
        verify(t.x + t.width <= r.x, "the type badge ends before the flag chip")
        const label = type.children[0]
        compare(label.text, "Từ vựng theo ngữ cảnh")
        verify(!label.truncated && label.lineCount === 1 && label.width >= label.implicitWidth,
               "the question type is shown whole")
        verify(!flagLabel.visible, "the flag chip shows its symbol alone")
        compare(flag.ToolTip.text, "Flag for review (F)")
        e.window.width = 1180
        tryVerify(() => e.window.contentItem.width === 1180)
        Settle.frame(card)
        verify(flagLabel.visible && !flagLabel.truncated, "in the default window the flag chip shows its label")
    }

    // A question of two lines in the narrowest pane, under its title line,
    // with four answers.
    readonly property var twoLineQuestion: ({
        id: 950, level: "N5", task: "vocab_context", task_label: "Từ vựng theo ngữ cảnh",
        question_title: "（\u3000）に何を入れますか。", question: "この本は（\u3000）です。きのう買いました。",
        options: ["あたらしい", "ふるい", "たかい", "ちいさい"], correct_answer: 1,
        explanation_vi: "Vừa mua hôm qua nên là sách mới."
    })

    // An exam window at the smallest size with the sidebar `sidebar` wide,
    // then a new exam of 15 questions in it, the two-line one first (or of
    // the `questions` given).
    function smallestTwoLineExam(sidebar, questions) {
        const e = examWindow(1, "practice")
        e.window.width = e.window.minimumWidth
        e.window.height = e.window.minimumHeight
        const content = e.window.contentItem
        item(content, "sidebarColumn").SplitView.preferredWidth = sidebar
        tryVerify(() => content.width === 1020 && content.height === 600
                  && item(content, "sidebarColumn").width === sidebar)
        if (!questions) {
            questions = JSON.parse(questionsJson(15))
            questions[0] = twoLineQuestion
        }
        fakeService.answerJson("GET", "/api/v1/exam/generate", JSON.stringify(questions))
        e.screen.startExam()
        tryCompare(e.screen, "phase", ExamScreenModel.Loading)
        return e
    }

    // Whether the question column's vertical scroll bar is drawn: shown,
    // its handle not faded out (a full-length one too).
    function scrollBarDrawn(page) {
        const bar = item(page, "examQuestionColumn").ScrollBar.vertical
        return bar.visible && bar.contentItem.opacity > 0 && bar.contentItem.height > 0
    }

    // The letters of the answers that lie whole in the question column.
    function wholeAnswers(page) {
        const scroll = item(page, "examQuestionColumn")
        let letters = ""
        for (let i = 0; i < 4; ++i) {
            const row = item(page, "omr-option-" + i)
            const at = row.mapToItem(scroll, 0, 0)
            if (at.y >= 0 && at.y + row.height <= scroll.height)
                letters += row.letter
        }
        return letters
    }

    // In the smallest window a question's four answers stand whole in the
    // pane where there is room for them; where there is not, the pane's
    // scroll bar is drawn from the answer sheet's first frame on.
    function test_theAnswersStandWholeOrThePaneShowsItScrolls_data() {
        return [
            { tag: "one line, the sidebar at 235", sidebar: 235, lines: 1, scrolls: false },
            { tag: "two lines, the sidebar at 270", sidebar: 270, lines: 2, scrolls: true }
        ]
    }

    function test_theAnswersStandWholeOrThePaneShowsItScrolls(data) {
        const e = smallestTwoLineExam(data.sidebar)
        tryVerify(() => e.screen.phase === ExamScreenModel.Taking && findChild(e.page, "omr-option-3") !== null)
        for (let frame = 1; frame <= 6; ++frame) {
            Settle.frame(e.page)
            compare(scrollBarDrawn(e.page), data.scrolls, "the scroll bar in frame " + frame)
            if (!data.scrolls)
                compare(wholeAnswers(e.page), "ABCD", "the answers in frame " + frame)
        }
        compare(item(e.page, "examQuestionText").lineCount, data.lines)
        if (data.scrolls)
            verify(wholeAnswers(e.page).length < 4, "some answer is cut: " + wholeAnswers(e.page))
        // In the pixels: the pane's right edge, where the bar runs, against
        // the canvas in the margin beside it.
        const scroll = item(e.page, "examQuestionColumn")
        const edge = scroll.mapToItem(e.window.contentItem, scroll.width - 4, scroll.height / 2)
        const shot = grabImage(e.window.contentItem)
        compare(String(shot.pixel(edge.x, edge.y)) !== String(shot.pixel(edge.x - 16, edge.y)), data.scrolls,
                "the bar drawn at the pane's edge")
    }

    // Where the answers cannot all stand in the pane, one reached by Tab
    // comes into view.
    function test_anAnswerReachedByTabComesIntoView() {
        const e = smallestTwoLineExam(270)
        tryVerify(() => e.screen.phase === ExamScreenModel.Taking && findChild(e.page, "omr-option-0") !== null)
        tryVerify(() => item(e.page, "examAnswerGrid").activeFocus)
        verify(!wholeAnswers(e.page).includes("D"), "D is cut at first")
        for (const letter of ["A", "B", "C", "D"]) {
            keyClick(Qt.Key_Tab)
            const row = findChild(e.page, "omr-option-" + (letter.charCodeAt(0) - 65))
            verify(row.activeFocus, letter + " has the keys")
            Settle.frame(e.page)
            verify(wholeAnswers(e.page).includes(letter), letter + " in view: " + wholeAnswers(e.page))
        }
    }

    // Each next question opens the column at its top, though the one before
    // was scrolled down to its explanation; while a question stays, where
    // the learner scrolled stays. The questions' long texts make each of
    // them taller than the column.
    function test_eachQuestionOpensAtTheTop() {
        const questions = JSON.parse(questionsJson(3))
        for (const q of questions)
            q.question = Array(12).fill(q.question + "。きのう買いました。").join("")
        const e = smallestTwoLineExam(270, questions)
        tryVerify(() => e.screen.phase === ExamScreenModel.Taking && findChild(e.page, "omr-option-0") !== null)
        const flick = item(e.page, "examQuestionColumn").contentItem
        for (let next = 1; next <= 2; ++next) {
            e.screen.answer(0)
            tryVerify(() => item(e.page, "examExplanation").visible)
            Settle.frame(e.page)
            flick.contentY = flick.contentHeight - flick.height
            verify(flick.contentY > 0, "scrolled to " + flick.contentY)
            const left = flick.contentY
            keyClick(Qt.Key_F)
            verify(e.screen.currentFlagged)
            compare(flick.contentY, left, "a flag leaves the question where it was")
            mouseClick(item(e.page, "exam-next"))
            tryCompare(e.store, "currentIndex", next)
            Settle.frame(e.page)
            compare(flick.contentY, 0, "question " + (next + 1) + " at the top")
        }
    }

    function test_clockCountsWhileTakingAndStandsStillInReview() {
        const e = examWindow(1, "practice")
        const clock = item(item(e.page, "examClock"), "chipText")
        compare(clock.text, "0:00")
        study.advance(61000)
        tryCompare(clock, "text", "1:01")
        pick(e.page, 0)
        mouseClick(item(e.page, "exam-next"))
        tryCompare(e.screen, "phase", ExamScreenModel.Finished)
        compare(item(item(e.page, "examFigureMinutes"), "figureValue").text, "1:01")
        mouseClick(item(e.page, "exam-review"))
        tryCompare(e.screen, "phase", ExamScreenModel.Review)
        study.advance(5000)
        compare(item(item(e.page, "examClock"), "chipText").text, "1:01")
        compare(item(e.page, "exam-review-next").text, "Results")
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        tryCompare(e.screen, "phase", ExamScreenModel.Finished)
    }

    function test_resultFiguresAndTheRetakeOfTheWrongAnswers() {
        const e = examWindow(3, "practice")
        pick(e.page, 0)
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        pick(e.page, 1)
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        pick(e.page, 2)
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        tryCompare(e.screen, "phase", ExamScreenModel.Finished)
        compare(item(e.page, "examScore").text, "1/3")
        compare(item(e.page, "examResultVerdict").text, "Keep going — review the mistakes.")
        compare(item(item(e.page, "examFigureCorrect"), "figureValue").text, "1")
        compare(item(item(e.page, "examFigureRate"), "figureValue").text, "33%")
        compare(e.screen.typeScores.map(t => t.label + " " + t.score + " " + t.tone),
                ["Từ vựng 1/2 matcha", "Cách đọc chữ Hán 0/1 accent"])
        // The three figures share the row evenly.
        const figures = ["examFigureCorrect", "examFigureMinutes", "examFigureRate"].map(n => item(e.page, n))
        verify(figures.every(f => Math.abs(f.width - figures[0].width) <= 1))
        verify(figures[0].width > 100)
        // The exam column's wrong-answer card carries the same name.
        const retake = item(item(e.page, "examResultPage"), "exam-retake-wrong")
        compare(retake.text, "Review 2 wrong questions")

        mouseClick(retake)
        tryCompare(e.screen, "phase", ExamScreenModel.Taking)
        compare(e.store.questionTotal, 2)
        verify(e.store.retakeMode)
        verify(item(e.page, "examRetakeChip").visible)
        compare(e.store.mode, "practice")

        // In the smallest window beside the widest sidebar the sheet's head
        // holds not the number and its four chips on one line: the chips go
        // under the number, each whole.
        e.window.width = e.window.minimumWidth
        e.window.height = e.window.minimumHeight
        const content = e.window.contentItem
        item(content, "sidebarColumn").SplitView.preferredWidth = 270
        tryVerify(() => content.width === 1020 && item(content, "sidebarColumn").width === 270)
        const chips = item(e.page, "examHeaderChips")
        const head = chips.parent
        Settle.frame(head)
        const number = item(e.page, "examQuestionNumber")
        verify(chips.y >= number.y + number.height, "the chips under the number")
        for (const name of ["exam-sheet", "examTaskChip", "examRetakeChip", "examClock"]) {
            const chip = item(e.page, name)
            const r = chip.mapToItem(head, 0, 0, chip.width, chip.height)
            verify(r.x >= 0 && r.x + r.width <= head.width && r.y + r.height <= head.height,
                   name + " whole in the head: " + JSON.stringify(r) + " of " + head.width)
        }
    }

    function test_failureAndLoading() {
        const e = examWindow(2, "practice")
        fakeService.hold("GET", "/api/v1/exam/generate", "[]")
        e.screen.reset()
        tryVerify(() => findChild(e.page, "examSetupPage") !== null)
        const start = item(e.page, "examStart")
        Settle.frame(start)
        mouseClick(start)
        tryVerify(() => findChild(e.page, "examLoading") !== null)
        tryVerify(() => fakeService.heldCount() === 1)
        fakeService.releaseNext()
        tryCompare(e.screen, "phase", ExamScreenModel.Failed)
        const failure = item(e.page, "examFailurePage")
        compare(item(failure, "emptyStateText").text, "Empty exam — try another level or question type.")
        mouseClick(item(failure, "emptyStateAction"))
        tryCompare(e.screen, "phase", ExamScreenModel.Setup)
        compare(e.store.level, "N5")
    }

    // Out of the Exams section by its sidebar row and back by the same way,
    // with `away` run while the exam page is gone; the page that comes.
    function awayAndBack(e, away) {
        const rows = ["row-progress", "row-exam"].map(name => item(e.window.contentItem, name))
        Settle.frame(rows[0])
        mouseClick(rows[0])
        const stack = item(e.window.contentItem, "detailStack")
        tryVerify(() => findChild(e.window.contentItem, "page-exam") === null && !stack.busy)
        verify(findChild(e.window.contentItem, "page-progress") !== null)
        away()
        mouseClick(rows[1])
        tryVerify(() => findChild(e.window.contentItem, "page-exam") !== null && !stack.busy)
        return item(e.window.contentItem, "page-exam")
    }

    // A visit to another section keeps the exam being taken, as the learner
    // left it, while its clock runs on; it goes on to its result.
    function test_anExamUnderWayOutlivesAVisitToAnotherSection() {
        const e = examWindow(15, "exam")
        pick(e.page, 1)
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        pick(e.page, 2)
        keyClick(Qt.Key_F)
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        study.advance(30000)
        const generated = fakeService.queries("/api/v1/exam/generate").length
        // A new exam now would have other questions.
        serveExam(5)

        const page = awayAndBack(e, () => study.advance(60000))
        const screen = page.screen
        const store = screen.store
        compare(screen.phase, ExamScreenModel.Taking)
        compare(store.questionTotal, 15)
        compare(store.currentIndex, 2)
        compare(store.mode, "exam")
        compare(store.answeredCount, 2)
        verify(store.isFlagged(1))
        compare(fakeService.queries("/api/v1/exam/generate").length, generated, "no new exam asked for")
        compare(item(page, "exam-sheet").text, "2/15")
        compare(item(page, "examQuestionNumber").text, "QUESTION 3 / 15")
        compare(item(item(page, "examClock"), "chipText").text, "1:30")
        // Come back to with the mouse: the keys on the question, no answer ringed.
        tryVerify(() => item(page, "examAnswerGrid").activeFocus)
        verify(!item(page, "omr-option-0").visualFocus)
        store.goTo(1)
        compare(states(page), ["neutral", "neutral", "marked", "neutral"])
        compare(item(page, "exam-flag").symbol, "flag.fill")
        store.goTo(0)
        compare(states(page), ["neutral", "marked", "neutral", "neutral"])

        screen.submit()
        tryCompare(screen, "phase", ExamScreenModel.Finished)
        compare(item(page, "examScore").text, "0/15")
    }

    // What ends the run before the visit or replaces it during it: the page
    // that comes shows a new exam, the replacement in the run's mode as a
    // level change on the page gives.
    function test_aSubmittedOrReplacedExamIsNotBroughtBack_data() {
        return [
            { tag: "submitted", submit: true, level: "N5", mode: "practice" },
            { tag: "level changed while away", submit: false, level: "N4", mode: "exam" }
        ]
    }

    function test_aSubmittedOrReplacedExamIsNotBroughtBack(data) {
        const e = examWindow(15, "exam")
        pick(e.page, 0)
        if (data.submit) {
            e.screen.submit()
            tryCompare(e.screen, "phase", ExamScreenModel.Finished)
        }
        serveExam(5)
        const page = awayAndBack(e, () => testModel.selectedLevel = data.level)
        tryCompare(page.screen.store, "questionTotal", 5)
        tryCompare(page.screen, "phase", ExamScreenModel.Taking)
        compare(page.screen.store.answeredCount, 0)
        compare(page.screen.store.level, data.level)
        compare(page.screen.store.mode, data.mode)
        compare(item(page, "exam-sheet").text, "0/5")
    }

    // A section chosen with the submit question open (a notification, an
    // address): back on the exam, the column's Submit asks again.
    function test_theSubmitQuestionAsksAgainAfterTheVisit() {
        const e = examWindow(3, "exam")
        mouseClick(item(e.page, "examSidebarSubmit"))
        tryVerify(() => item(e.page, "examSubmitAlert").opened)
        e.window.navigator.select("progress")
        tryVerify(() => findChild(e.window.contentItem, "page-exam") === null)
        e.window.navigator.select("exam")
        const page = item(e.window.contentItem, "page-exam")
        const alert = item(page, "examSubmitAlert")
        tryVerify(() => !item(e.window.contentItem, "detailStack").busy)
        verify(!alert.opened)
        mouseClick(item(page, "examSidebarSubmit"))
        tryVerify(() => alert.opened)
        mouseClick(findChild(alert.contentItem, "alertConfirm"))
        tryCompare(page.screen, "phase", ExamScreenModel.Finished)
    }

    function test_screenshots() {
        const e = examWindow(15, "practice")
        pick(e.page, 1)
        keyClick(Qt.Key_F)
        for (const theme of ["light", "dark"]) {
            AppModel.themePref = theme
            tryCompare(QVColor, "dark", theme === "dark")
            Settle.frame(e.window.contentItem)
            grabImage(e.window.contentItem).save(fakeService.artifactPath("exam-taking-" + theme + ".png"))
        }
        mouseClick(item(e.page, "exam-sheet"))
        const sheet = item(e.page, "examPaletteSheet")
        tryVerify(() => sheet.opened)
        Settle.frame(e.window.contentItem)
        grabImage(e.window.contentItem).save(fakeService.artifactPath("exam-palette-dark.png"))
        mouseClick(findChild(sheet.contentItem, "examSheetDone"))
        tryVerify(() => !sheet.opened)
        e.store.submit()
        tryVerify(() => findChild(e.page, "examResultPage") !== null)
        tryCompare(e.page.detail, "opacity", 1)
        for (const theme of ["dark", "light"]) {
            AppModel.themePref = theme
            tryCompare(QVColor, "dark", theme === "dark")
            Settle.frame(e.window.contentItem)
            grabImage(e.window.contentItem).save(fakeService.artifactPath("exam-result-" + theme + ".png"))
        }
    }
}
