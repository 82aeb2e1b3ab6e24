import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The exam set-up view and the exam column in a whole window over the real
// model and stores, the loopback fake service and the test clock.
TestCase {
    id: testCase

    name: "ExamSetup"
    when: windowShown

    Component {
        id: mainComponent

        Main {}
    }

    // `count` questions whose right option is the first, each text starting
    // with `tag` so that two exams tell apart.
    // Ids differ from exam to exam: the wrong-answer book outlives a test.
    property int nextId: 700

    function questionsJson(count, tag) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({
                id: nextId + i, level: "N5", task: "vocab", task_label: "Từ vựng", question_title: "",
                question: tag + " " + (i + 1), options: ["đúng", "sai A", "sai B"], correct_answer: 1,
                explanation_vi: "", key_ref: "vocab:" + (nextId + i)
            })
        nextId += count
        return JSON.stringify(list)
    }

    readonly property string tasksJson: JSON.stringify([
        { task: "vocab", task_label: "Từ vựng", count: 40 },
        { task: "grammar", task_label: "Ngữ pháp", count: 25 },
        { task: "kanji_reading", task_label: "Cách đọc chữ Hán", count: 30 }
    ])

    function initTestCase() {
        if (AppModel.isLoggedIn)
            return
        fakeService.answerJson("POST", "/api/v1/auth/login", JSON.stringify({
            id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
            session_token: "tok-1", email_verified: true
        }))
        const window = createTemporaryObject(mainComponent, testCase)
        const form = findChild(window.contentItem, "authPage").form
        form.email = "an@example.com"
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        window.destroy()
    }

    // A window on the Exams section, its first exam (`count` questions) under way.
    function examWindow(count) {
        QVMotion.reduceMotion = true
        testModel.selectedLevel = "N5"
        fakeService.answerJson("GET", "/api/v1/exam/tasks", tasksJson)
        fakeService.answerJson("GET", "/api/v1/exam/generate", questionsJson(count ?? 3, "first"))
        const window = createTemporaryObject(mainComponent, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        window.navigator.select("exam")
        const page = findChild(window.contentItem, "page-exam")
        verify(page !== null)
        tryVerify(() => !findChild(window.contentItem, "detailStack").busy)
        tryCompare(page.screen, "phase", ExamScreenModel.Taking)
        tryVerify(() => page.screen.taskCards.length === 3)
        return { window: window, page: page, screen: page.screen, store: page.screen.store }
    }

    // The same window back in set-up.
    function setupWindow() {
        const e = examWindow()
        e.screen.reset()
        tryVerify(() => findChild(e.page, "examSetupPage") !== null)
        e.setup = item(e.page, "examSetupPage")
        tryCompare(e.page.detail, "opacity", 1)
        Settle.frame(e.setup)
        return e
    }

    function cleanup() {
        // A request a test left held would count as the next test's own.
        while (fakeService.releaseNext()) {
        }
        QVMotion.reduceMotion = false
        AppModel.themePref = "light"
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    function click(parent, name) {
        const target = item(parent, name)
        Settle.frame(target)
        mouseClick(target)
        return target
    }

    function generations() {
        return fakeService.bodies("/api/v1/exam/generate").length
    }

    // Answers the first question wrongly and submits: the book gains it.
    function missOneAndSubmit(e) {
        e.store.mode = "practice"
        e.screen.answer(1)
        e.screen.submit()
        tryCompare(e.screen, "phase", ExamScreenModel.Finished)
    }

    function test_choicesGoStraightIntoTheExam() {
        const e = setupWindow()
        const all = item(e.setup, "exam-task-all")
        verify(all.selected)
        click(e.setup, "exam-task-grammar")
        compare(e.store.taskFilter, "grammar")
        verify(!all.selected)
        verify(item(e.setup, "exam-task-grammar").selected)
        click(e.setup, "exam-task-all")
        compare(e.store.taskFilter, "")

        click(e.setup, "examCountPicker-3")
        compare(e.store.questionCount, 30)
        click(e.setup, "examModePicker-1")
        compare(e.store.mode, "exam")
        compare(item(e.setup, "examModeHint").text,
                "Fill the whole sheet then submit — change answers freely, just like the exam room.")

        // The level only: no exam starts, the level's types come again.
        const before = generations()
        fakeService.answerJson("GET", "/api/v1/exam/tasks", JSON.stringify([{ task: "reading", task_label: "Đọc hiểu", count: 9 }]))
        click(e.setup, "examLevelPicker-2")
        compare(e.store.level, "N3")
        tryVerify(() => e.screen.taskChips.length === 1)
        verify(findChild(e.setup, "exam-task-reading") !== null)
        compare(e.screen.phase, ExamScreenModel.Setup)
        compare(generations(), before)

        // No types at all: no type section, the mixed card still starts.
        fakeService.answerJson("GET", "/api/v1/exam/tasks", "[]")
        click(e.setup, "examLevelPicker-0")
        tryVerify(() => e.screen.taskChips.length === 0)
        verify(!item(e.setup, "examTaskChips").parent.visible)
        compare(e.screen.taskCards.length, 0)
        click(e.page, "examMixedCard")
        tryCompare(e.screen, "phase", ExamScreenModel.Taking)
        compare(generations(), before + 1)
    }

    function test_startShowsLoadingThenTheSheet() {
        const e = setupWindow()
        fakeService.hold("GET", "/api/v1/exam/generate", questionsJson(2, "held"))
        click(e.setup, "examStart")
        tryVerify(() => findChild(e.page, "examLoading") !== null)
        tryVerify(() => fakeService.heldCount() === 1)
        fakeService.releaseNext()
        tryCompare(e.screen, "phase", ExamScreenModel.Taking)
        compare(e.screen.questionText, "held 1")
    }

    function test_wrongAnswersResultsAndTheRecord() {
        const e = examWindow(2)
        const booked = e.screen.bookCount
        const column = item(e.page, "examSidebar")
        compare(item(column, "exam-retake-wrong").visible, booked > 0)
        const historyBefore = e.screen.history.length
        const newestBefore = historyBefore > 0 ? e.screen.history[0].id : ""
        missOneAndSubmit(e)
        tryCompare(e.screen, "bookCount", booked + 2)
        // Not listed until the next return to set-up.
        compare(e.screen.history.length, historyBefore)

        e.screen.reset()
        tryVerify(() => e.screen.history.length > 0 && e.screen.history[0].id !== newestBefore)
        compare(e.screen.history.length, Math.min(10, historyBefore + 1))
        const setup = item(e.page, "examSetupPage")
        const newest = e.screen.history[0]
        const row = item(setup, "exam-history-" + newest.id)
        compare(item(row, "historyPercent").text, "0%")
        compare(item(row, "historyDetail").text.split(" · ")[0], "Mixed")
        tryVerify(() => e.screen.bestPercent >= 0)
        compare(item(setup, "examRecord").text, "N5 record: " + e.screen.bestPercent + "%")
        compare(item(item(column, "examHistoryCard-" + newest.id), "historyBadge").text, "Done")

        // The book's button follows the level at once; a retake is practice.
        const button = item(setup, "exam-retake-wrong")
        compare(item(button, "wrongBookCount").text, (booked + 2) + " questions")
        fakeService.answerJson("GET", "/api/v1/exam/tasks", tasksJson)
        click(setup, "examLevelPicker-1")
        tryVerify(() => !button.visible)
        verify(!item(column, "exam-retake-wrong").visible)
        click(setup, "examLevelPicker-0")
        tryVerify(() => button.visible)
        e.store.mode = "exam"
        click(setup, "exam-retake-wrong")
        tryCompare(e.screen, "phase", ExamScreenModel.Taking)
        verify(e.store.retakeMode)
        compare(e.store.mode, "practice")
        // The column's card marks the retake; no exam card is chosen.
        const card = item(column, "exam-retake-wrong")
        compare(item(card, "cardBorder").border.color, QVColor.sakura)
        verify(!e.screen.mixedSelected)
        compare(item(column, "mixedCounts").text,
                "15 questions • 0/" + Math.max(15, e.store.questionTotal) + " done")
    }

    function test_searchNarrowsTheTypeCardsOnly() {
        const e = examWindow()
        const column = item(e.page, "examSidebar")
        const field = item(column, "examSearchField")
        mouseClick(field)
        keyClick(" ")
        keyClick("p")
        keyClick("h")
        compare(e.screen.examSearch, " ph")
        tryVerify(() => e.screen.taskCards.length === 1)
        compare(e.screen.taskCards[0].task, "grammar")
        verify(item(column, "examMixedCard").visible)
        // "f" and Ctrl+arrows stay in the field.
        const index = e.store.currentIndex
        keyClick("f")
        compare(e.screen.examSearch, " phf")
        verify(!e.store.isFlagged(index))
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        compare(e.store.currentIndex, index)
        compare(e.screen.taskCards.length, 0)

        click(column, "examSearchClear")
        compare(e.screen.examSearch, "")
        compare(e.screen.taskCards.length, 3)
        tryVerify(() => !item(column, "examSearchClear").visible)
    }

    function test_aCardStartsItsExamAndTheLatestPickWins() {
        const e = examWindow()
        const column = item(e.page, "examSidebar")
        // First pick held; the second answered; the first released late.
        fakeService.hold("GET", "/api/v1/exam/generate", questionsJson(2, "grammar"))
        click(column, "examTypeCard-grammar")
        compare(e.store.taskFilter, "grammar")
        tryVerify(() => fakeService.heldCount() === 1)
        fakeService.answerJson("GET", "/api/v1/exam/generate", questionsJson(2, "kanji"))
        click(column, "examTypeCard-kanji_reading")
        tryCompare(e.screen, "phase", ExamScreenModel.Taking)
        tryCompare(e.screen, "questionText", "kanji 1")
        fakeService.releaseNext()
        tryVerify(() => fakeService.heldCount() === 0)
        // Nothing shows that the late reply was dropped: give it the time to come.
        wait(100)
        compare(e.screen.questionText, "kanji 1")
        compare(e.store.taskFilter, "kanji_reading")
        verify(item(item(column, "examTypeCard-kanji_reading"), "cardBorder").border.width > 1)

        // Both held, released in order: the second is shown.
        fakeService.hold("GET", "/api/v1/exam/generate", questionsJson(2, "mixed"))
        click(column, "examMixedCard")
        fakeService.hold("GET", "/api/v1/exam/generate", questionsJson(2, "vocab"))
        click(column, "examTypeCard-vocab")
        tryVerify(() => fakeService.heldCount() === 2)
        fakeService.releaseNext()
        fakeService.releaseNext()
        tryCompare(e.screen, "questionText", "vocab 1")
        wait(100)
        compare(e.screen.questionText, "vocab 1")
    }

    function test_mixedCardSubmitAndPickers() {
        const e = examWindow(4)
        const column = item(e.page, "examSidebar")
        compare(item(column, "mixedBadge").text, "IN PROGRESS")
        e.screen.answer(0)
        tryCompare(item(column, "mixedStatus"), "text", "25% complete")
        compare(item(column, "mixedCounts").text, "15 questions • 1/15 done")

        // Both pickers write straight into the exam, in any phase.
        click(column, "examSidebarMode-1")
        compare(e.store.mode, "exam")
        const count = item(column, "examSidebarCount")
        count.currentIndex = 3
        count.activated(3)
        compare(e.store.questionCount, 30)

        const submit = click(column, "examSidebarSubmit")
        const alert = item(e.page, "examSubmitAlert")
        tryVerify(() => alert.opened)
        mouseClick(findChild(alert.contentItem, "alertConfirm"))
        tryCompare(e.screen, "phase", ExamScreenModel.Finished)
        verify(!submit.visible)
        compare(item(column, "mixedBadge").text, "MIXED EXAM")
        verify(e.screen.mixedSelected)
        verify(item(column, "mixedProgress").width > 0)
    }

    // Signs the window in as the learner `user`, with the form.
    function signInAs(window, user) {
        fakeService.answerJson("POST", "/api/v1/auth/login", JSON.stringify(user))
        const form = findChild(window.contentItem, "authPage").form
        form.email = user.email
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
    }

    // An exam ends with its learner: after a sign-out, the next learner who
    // signs in in the same window opens Exams on an exam of their own, never
    // on the one left with its answers and its running clock.
    function test_anExamEndsWithItsLearner() {
        const e = examWindow(3)
        e.screen.answer(0)
        const column = item(e.page, "examSidebar")
        tryCompare(item(column, "mixedCounts"), "text", "15 questions • 1/15 done")
        study.advance(65000)
        tryCompare(e.screen, "clockText", "1:05")

        fakeService.answerJson("POST", "/api/v1/auth/logout", "{}")
        fakeService.signOut()
        tryVerify(() => !AppModel.isLoggedIn)
        fakeService.hold("GET", "/api/v1/exam/generate", questionsJson(3, "second"))
        signInAs(e.window, {
            id: 8, email: "bo@example.com", name: "Bo", provider: "local", target_level: "N5",
            session_token: "tok-2", email_verified: true
        })
        e.window.navigator.select("exam")
        tryVerify(() => findChild(e.window.contentItem, "page-exam") !== null)
        const page = findChild(e.window.contentItem, "page-exam")
        verify(page !== e.page)
        tryVerify(() => findChild(page, "examLoading") !== null, 5000, "a new exam is generated")
        compare(item(item(page, "examSidebar"), "mixedCounts").text, "15 questions • 0/15 done")
        tryVerify(() => fakeService.heldCount() === 1)
        fakeService.releaseNext()
        tryCompare(page.screen, "phase", ExamScreenModel.Taking)
        compare(item(page, "examQuestionText").text, "second 1")
        compare(page.screen.store.answeredCount, 0)
        compare(page.screen.clockText, "0:00")

        // The first learner again, for the tests after: the exam page
        // generates an exam for the learner signed in, which nothing would
        // release from a held route.
        fakeService.answerJson("GET", "/api/v1/exam/generate", questionsJson(3, "first"))
        fakeService.signOut()
        tryVerify(() => !AppModel.isLoggedIn)
        signInAs(e.window, {
            id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
            session_token: "tok-1", email_verified: true
        })
    }

    // A level change replaces the exam under way: while the next is
    // generated, the exam card counts none of the answers of the one gone.
    function test_aLevelChangeCountsNoAnswerOfTheExamItReplaced() {
        const e = examWindow(3)
        e.screen.answer(0)
        const counts = item(item(e.page, "examSidebar"), "mixedCounts")
        tryCompare(counts, "text", "15 questions • 1/15 done")
        fakeService.hold("GET", "/api/v1/exam/generate", questionsJson(3, "N4"))
        testModel.selectedLevel = "N4"
        tryVerify(() => findChild(e.page, "examLoading") !== null)
        compare(counts.text, "15 questions • 0/15 done")
        tryVerify(() => fakeService.heldCount() === 1)
        fakeService.releaseNext()
        tryCompare(e.screen, "phase", ExamScreenModel.Taking)
        compare(counts.text, "15 questions • 0/15 done")
        fakeService.answerJson("GET", "/api/v1/exam/generate", questionsJson(3, "N5"))
        testModel.selectedLevel = "N5"
        tryCompare(e.screen, "questionText", "N5 1")
    }

    function test_screenshot() {
        const e = setupWindow()
        for (const theme of ["light", "dark"]) {
            AppModel.themePref = theme
            tryCompare(QVColor, "dark", theme === "dark")
            Settle.frame(e.window.contentItem)
            grabImage(e.window.contentItem).save(fakeService.artifactPath("exam-setup-" + theme + ".png"))
        }
    }
}
