import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The pages whose keys act without a control in focus, opened in a whole
// window with the mouse as a learner opens them (the sidebar row; for an
// exam and the lesson player, the button that starts them): each takes the
// keyboard as it is shown, so its first key acts at once.
TestCase {
    id: testCase

    name: "PageKeys"
    when: windowShown

    readonly property string userJson: JSON.stringify({
        id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
        session_token: "tok-1", email_verified: true
    })

    Component {
        id: mainComponent

        Main {}
    }

    function openWindow() {
        wait(0)
        const window = createTemporaryObject(mainComponent, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        return window
    }

    function initTestCase() {
        QVMotion.reduceMotion = true
        testModel.selectedLevel = "N5"
        fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(3, 700))
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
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

    function item(parent, name) {
        tryVerify(() => findChild(parent, name) !== null, 5000, "found " + name)
        return findChild(parent, name)
    }

    // Clicks a control once the section's stack has stopped fading pages.
    function click(window, parent, name) {
        const stack = item(window.contentItem, "detailStack")
        tryVerify(() => !stack.busy)
        const target = item(parent, name)
        tryVerify(() => target.visible && target.enabled, 5000, name + " shown")
        Settle.click(testCase, target)
        tryVerify(() => !stack.busy)
        return target
    }

    // Whether the window's keyboard focus is on `page` or inside it.
    function holdsKeys(window, page) {
        for (let at = window.activeFocusItem; at; at = at.parent) {
            if (at === page)
                return true
        }
        return false
    }

    // A window on the section of the sidebar row the mouse clicks; its page
    // has the keyboard.
    function openSection(section) {
        const window = openWindow()
        click(window, window.contentItem, "row-" + section)
        const page = item(window.contentItem, "page-" + section)
        tryVerify(() => item(window.contentItem, "detailStack").currentItem === page)
        tryVerify(() => holdsKeys(window, page), 5000, "the page has the keyboard")
        return { window: window, page: page }
    }

    function test_studyTakesReturnAndSpace() {
        const s = openSection("study")
        // The master list starts a session as it comes into view; close it.
        const list = item(s.page, "studyMasterList")
        tryVerify(() => !list.listModel.loading)
        if (s.page.phase !== "idle")
            s.page.screen.closeSession()
        tryVerify(() => item(s.page, "startReview").enabled)
        keyClick(Qt.Key_Return)
        tryCompare(s.page, "phase", "reviewing")
        keyClick(Qt.Key_Space)
        verify(s.page.store.revealed, "Space turns the card")
        s.page.screen.closeSession()
        tryCompare(s.page, "phase", "idle")
    }

    // A page left through a menu takes the keyboard back from no one: with
    // "Rapid review" chosen in the "Navigate" menu by keys, the Study page,
    // on its way out, never holds the keys meant for the new page.
    function test_aPageLeftThroughTheMenuTakesNoKeysBack() {
        const s = openSection("study")
        const menu = s.window.menuBar.menuAt(1)
        mouseClick(s.window.menuBar.itemAt(1))
        tryVerify(() => menu.opened)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(s.window.activeFocusItem.objectName, "navigate-skim")
        let studyHeldKeys = false
        const watch = () => studyHeldKeys = studyHeldKeys || holdsKeys(s.window, s.page)
        s.window.activeFocusItemChanged.connect(watch)
        keyClick(Qt.Key_Return)
        const rapid = item(s.window.contentItem, "page-skim")
        tryVerify(() => !menu.visible && rapid.column.visible && holdsKeys(s.window, rapid))
        s.window.activeFocusItemChanged.disconnect(watch)
        verify(!studyHeldKeys, "the Study page never took the keyboard back")
    }

    Component {
        id: sheetComponent

        QVSheet {
            title: "Sheet"
        }
    }

    // A section chosen by keys: the page fading out is out of Tab's reach and
    // takes the keys from no one; once it is gone the keys are on the new page.
    function test_aFadingPageTakesNoKeys() {
        QVMotion.reduceMotion = false
        try {
            const s = openSection("dictionary")
            const stack = item(s.window.contentItem, "detailStack")
            item(s.page, "lookupTools").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_5, Qt.ControlModifier)
            const saved = stack.currentItem
            compare(saved.objectName, "page-saved")
            tryVerify(() => holdsKeys(s.window, saved))
            verify(stack.busy, "the section still fades")
            let reached = ""
            for (let i = 0; i < 80 && stack.busy && !reached; ++i) {
                keyClick(Qt.Key_Tab)
                if (holdsKeys(s.window, s.page))
                    reached = s.window.activeFocusItem.objectName
            }
            verify(!reached, "Tab reached " + reached + " on the page fading out")
            tryVerify(() => !stack.busy)

            // A control of the leaving page asks for the keys as it fades.
            const list = item(saved, "savedList")
            saved.forceActiveFocus()
            keyClick(Qt.Key_4, Qt.ControlModifier)
            const dictionary = stack.currentItem
            compare(dictionary.objectName, "page-dictionary")
            tryVerify(() => holdsKeys(s.window, dictionary))
            verify(stack.busy, "the section still fades")
            list.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => !stack.busy)
            tryVerify(() => holdsKeys(s.window, dictionary), 5000, "the new page has the keyboard")
        } finally {
            QVMotion.reduceMotion = true
        }
    }

    // The notebook's rapid review, pushed over the notebook, goes with it when
    // another section is chosen: its page, still fading out once the notebook
    // beneath it has gone, throws nothing as the focus moves, and the new page
    // has the keyboard.
    function test_leavingTheNotebooksRapidReviewForAnotherSection_data() {
        return [{ tag: "fading", reduceMotion: false }, { tag: "reduced motion", reduceMotion: true }]
    }

    function test_leavingTheNotebooksRapidReviewForAnotherSection(data) {
        QVMotion.reduceMotion = data.reduceMotion
        try {
            study.clearSaved()
            study.save("vocab", "本", "本", "ほん", "sách", "N5")
            const s = openSection("saved")
            const stack = item(s.window.contentItem, "detailStack")
            click(s.window, s.page, "savedRapidReview")
            tryVerify(() => stack.currentItem.objectName === "savedRapidReview" && !stack.busy)
            click(s.window, s.window.contentItem, "row-study")
            const page = item(s.window.contentItem, "page-study")
            tryVerify(() => stack.currentItem === page && !stack.busy)
            tryVerify(() => holdsKeys(s.window, page), 5000, "the page has the keyboard")
        } finally {
            QVMotion.reduceMotion = true
        }
    }

    // A modal sheet keeps the keys while the section behind it changes (a
    // page's own claim as it settles included), as does one that leaves
    // them nowhere (its window not active yet); the page shown takes them
    // once the sheet is gone.
    function test_aModalSheetKeepsTheKeysFromThePages() {
        const s = openSection("dictionary")
        const stack = item(s.window.contentItem, "detailStack")
        for (const takesKeys of [true, false]) {
            const sheet = createTemporaryObject(sheetComponent, s.window.Overlay.overlay, { focus: takesKeys })
            sheet.open()
            tryVerify(() => sheet.opened)
            const sheetKeys = () => holdsKeys(s.window, sheet.contentItem.parent)
            if (takesKeys)
                tryVerify(sheetKeys, 5000, "the sheet has the keyboard")
            else
                s.window.contentItem.focus = false
            for (const section of ["study", "skim"]) {
                s.window.navigator.select(section)
                const page = item(s.window.contentItem, "page-" + section)
                tryVerify(() => !stack.busy && stack.currentItem === page)
                wait(50)
                verify(!holdsKeys(s.window, page), "the " + section + " page took the keyboard")
                verify(sheetKeys() === takesKeys)
            }
            sheet.close()
            tryVerify(() => !sheet.visible)
            tryVerify(() => holdsKeys(s.window, stack.currentItem), 5000, "the page has the keyboard")
        }
    }

    function test_rapidReviewTakesSpaceAndTheArrows() {
        const s = openSection("skim")
        const session = s.page.session
        tryVerify(() => s.page.column.visible)
        tryVerify(() => session.playing)
        keyClick(Qt.Key_Space)
        verify(!session.playing, "Space pauses")
        keyClick(Qt.Key_Right)
        compare(session.index, 1)
        keyClick(Qt.Key_2, Qt.ControlModifier)
        compare(session.marked, 1)
    }

    function test_anExamTakesF() {
        fakeService.answerJson("GET", "/api/v1/exam/tasks",
                               JSON.stringify([{ task: "vocab", task_label: "Từ vựng", count: 40 }]))
        fakeService.answerJson("GET", "/api/v1/exam/generate", JSON.stringify([0, 1].map(i => ({
            id: 950 + i, level: "N5", task: "vocab", task_label: "Từ vựng", question_title: "Chọn",
            question: "問 " + i, options: ["a", "b", "c", "d"], correct_answer: 1, explanation_vi: "",
            key_ref: "vocab:" + (950 + i)
        }))))
        const s = openSection("exam")
        const screen = s.page.screen
        // Back to the set-up, whose Start begins the next exam.
        tryCompare(screen, "phase", ExamScreenModel.Taking)
        screen.reset()
        screen.store.mode = "exam"
        click(s.window, s.page, "examStart")
        tryCompare(screen, "phase", ExamScreenModel.Taking)
        tryVerify(() => holdsKeys(s.window, s.page), 5000, "the answer sheet has the keyboard")
        verify(!screen.store.isFlagged(0))
        keyClick(Qt.Key_F)
        verify(screen.store.isFlagged(0), "F flags the question")
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        compare(screen.store.currentIndex, 1)
    }

    function test_theLessonPlayerTakesItsLetters() {
        fakeService.answerJson("GET", "/api/v1/courses", JSON.stringify([{
            id: "jlpt-n5", level: "N5", title: "JLPT N5", description_vi: "", total_lessons: 1,
            vocab_count: 3, kanji_count: 0, grammar_count: 0 }]))
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons", JSON.stringify([{
            lesson_no: 1, title: "Bài 1", description_vi: "", vocab_count: 3, kanji_count: 0, grammar_count: 0,
            is_review_block: false }]))
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons/1", study.lessonJson(1, 3))
        fakeService.answerJson("GET", "/api/v1/patterns", "[]")
        const s = openSection("course")
        click(s.window, s.page, "lesson-focus-1")
        const stack = item(s.window.contentItem, "detailStack")
        tryVerify(() => stack.currentItem.objectName === "lessonFocusPage")
        tryVerify(() => holdsKeys(s.window, stack.currentItem), 5000, "the player has the keyboard")
        const player = stack.currentItem.player
        const loop = player.loop
        keyClick("l")
        compare(player.loop, !loop, "l loops the lesson")
        keyClick(Qt.Key_Right)
        compare(player.index, 1)
    }

    // A section chosen by keys (Ctrl+digit, or the "Navigate" menu) takes
    // the keyboard as its row's click does, and the first Tab goes to the
    // page's first control, ringed, never back to the sidebar.
    function test_theFirstTabAfterASwitchByKeysStaysInThePage_data() {
        return [
            { tag: "Ctrl+3", key: Qt.Key_3, section: "course" },
            { tag: "Ctrl+4", key: Qt.Key_4, section: "dictionary" },
            { tag: "Ctrl+5", key: Qt.Key_5, section: "saved" },
            { tag: "Ctrl+6", key: Qt.Key_6, section: "exam" },
            { tag: "Ctrl+7", key: Qt.Key_7, section: "progress" },
            { tag: "Ctrl+0", key: Qt.Key_0, section: "worksheet" },
            { tag: "Navigate menu", key: 0, section: "course" }
        ]
    }

    function test_theFirstTabAfterASwitchByKeysStaysInThePage(data) {
        const s = openSection("study")
        const stack = item(s.window.contentItem, "detailStack")
        if (data.key !== 0) {
            keyClick(data.key, Qt.ControlModifier)
        } else {
            const menu = s.window.menuBar.menuAt(1)
            mouseClick(s.window.menuBar.itemAt(1))
            tryVerify(() => menu.opened)
            for (let down = 0; down < 3; ++down)
                keyClick(Qt.Key_Down)
            compare(s.window.activeFocusItem.objectName, "navigate-" + data.section)
            keyClick(Qt.Key_Return)
            tryVerify(() => !menu.visible)
        }
        const page = item(s.window.contentItem, "page-" + data.section)
        tryVerify(() => stack.currentItem === page && !stack.busy)
        tryVerify(() => holdsKeys(s.window, page), 5000, "the page has the keyboard")
        keyClick(Qt.Key_Tab)
        const focused = s.window.activeFocusItem
        verify(focused !== page && holdsKeys(s.window, page),
               "Tab went to " + (focused ? focused.objectName || focused : "nothing"))
        if (focused.visualFocus !== undefined)
            verify(focused.visualFocus, (focused.objectName || focused) + " shows its ring")
    }
}
