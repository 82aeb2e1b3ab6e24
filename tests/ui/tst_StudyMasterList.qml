import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design

// The study master list in a whole window over the real model and session,
// the loopback fake service and the test clock (cards move on by skips,
// which queue no review logs for the later tests): the list's states, its
// search, chips and sort, and how it starts and steers the session.
TestCase {
    id: testCase

    name: "StudyMasterList"
    when: windowShown

    readonly property string userJson: JSON.stringify({
        id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
        session_token: "tok-1", email_verified: true
    })
    property int nextWord: 5000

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
        testModel.selectedLevel = "N5"
        const window = openWindow()
        const form = findChild(window.contentItem, "authPage").form
        form.email = "an@example.com"
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        window.destroy()
    }

    // The study section over a deck of `count` new words: the level goes
    // to N4 and back, so the list loads the served deck and starts over it.
    function studyOver(count) {
        fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(count, nextWord))
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        const first = nextWord
        nextWord += count
        QVMotion.reduceMotion = true
        const window = openWindow()
        window.navigator.select("study")
        const page = findChild(window.contentItem, "page-study")
        verify(page !== null)
        const list = findChild(page, "studyMasterList")
        verify(list !== null)
        for (const level of ["N4", "N5"]) {
            tryVerify(() => !list.listModel.loading)
            AppModel.selectedLevel = level
            verify(list.listModel.loading)
        }
        tryVerify(() => !list.listModel.loading)
        tryCompare(list.listModel, "count", count)
        study.clearSpeech()
        return { window: window, page: page, list: list, model: list.listModel, first: first }
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    function pill(s) {
        return item(s.list, "studyProgressPill").text
    }

    function chipCounts(s) {
        const counts = []
        for (let i = 0; i < 4; ++i)
            counts.push(findChild(item(s.list, "studyChip" + i), "count").text)
        return counts
    }

    SignalSpy {
        id: deckChanges

        target: AppModel
        signalName: "dueQueueChanged"
    }

    function rowKeys(s) {
        const keys = []
        for (let i = 0; i < s.model.count; ++i)
            keys.push(item(s.list, "studyRow" + i).parent.itemKey)
        return keys
    }

    // The learner grades the first card; the push 4 s later brings that
    // grade's own state back. It changes nothing here: the deck is not
    // published again and no row moves, so a row click lands on the card the
    // learner aimed at.
    function test_theLearnersOwnGradeComingBackMovesNoRow() {
        const s = studyOver(4)
        const graded = s.page.store.currentItemKey
        s.page.store.reveal()
        s.page.store.rate(3)
        compare(study.vaultReps(graded), 1)
        const rows = rowKeys(s)
        const answered = "2026-03-01T09:17:00Z"
        fakeService.answerJson("POST", "/api/v1/sync/push", JSON.stringify({
            server_time: answered, logs_accepted: 1, updated_cards: [JSON.parse(study.vaultStateJson(graded))]
        }))
        deckChanges.clear()
        study.advance(4100)
        tryVerify(() => AppModel.lastSyncedAt.getTime() === Date.parse(answered))
        study.finishPendingWork()
        compare(deckChanges.count, 0, "the deck is not published again")
        compare(rowKeys(s), rows)
        compare(study.queuedLogs(), [])
        mouseClick(item(s.list, "studyRow2"))
        compare(s.page.store.currentItemKey, rows[2])
    }

    function test_anEmptyDeckShowsTheEmptyStateAndStartsNothing() {
        const s = studyOver(0)
        s.page.screen.closeSession()
        tryCompare(s.page, "phase", "idle")
        verify(item(s.list, "studyEmptyState").visible)
        compare(chipCounts(s), ["(0)", "(0)", "(0)", "(0)"])
        mouseClick(item(s.list, "studyReviewNow"))
        mouseClick(item(s.list, "studyChip1"))
        compare(s.page.phase, "idle")
        compare(item(s.list, "studyDeckTitle").text, "Today's queue · N5")
    }

    function test_theListStartsASessionAndSearchNarrowsWithoutTouchingIt() {
        const s = studyOver(4)
        compare(s.page.phase, "reviewing")
        compare(pill(s), "0/4")
        compare(item(s.list, "studyDeckTitle").text, "Study session in progress")
        // Every chip is whole on screen at the list's width.
        for (let i = 0; i < 4; ++i) {
            const chip = item(s.list, "studyChip" + i)
            const at = chip.mapToItem(s.list, 0, 0)
            verify(at.x >= 0 && at.x + chip.width <= s.list.width - 16, "chip " + i + " ends at " + (at.x + chip.width))
        }
        verify(findChild(s.list, "studyRow0").selected)
        s.page.store.skip()
        compare(pill(s), "1/4")
        verify(findChild(s.list, "studyRow1").selected)

        mouseClick(item(s.list, "studySearchField"))
        keyClick(Qt.Key_Space, Qt.NoModifier)
        s.model.searchText = "\u3000NGHĨA " + (s.first + 2) + "\t"
        compare(s.model.count, 1)
        compare(chipCounts(s), ["(4)", "(4)", "(0)", "(0)"])
        compare(pill(s), "1/4")
        s.model.searchText = "nothing"
        verify(item(s.list, "studyEmptyState").visible)
        compare(pill(s), "1/4")
        mouseClick(item(s.list, "studySearchClear"))
        compare(s.model.count, 4)
    }

    function test_chipsAndSortsRestartTheSessionUnlessTheyListNothing() {
        const s = studyOver(4)
        s.page.store.skip()
        mouseClick(item(s.list, "studyChip2")) // Kanji: nothing listed
        compare(s.model.filterKind, "Kanji")
        verify(item(s.list, "studyEmptyState").visible)
        compare(pill(s), "1/4", "the session is left as it was")
        mouseClick(item(s.list, "studyChip1")) // Vocabulary
        compare(pill(s), "0/4")
        s.page.store.skip()
        s.model.chooseSort("Alphabetical (A→Z)")
        compare(pill(s), "0/4")
        compare(s.page.store.currentItemKey, "vocab:" + s.first)
    }

    function test_reviewNowAndRowClicks() {
        const s = studyOver(4)
        // While a session runs, a click brings the card to the front, face up.
        s.page.store.reveal()
        mouseClick(item(s.list, "studyRow2"))
        compare(s.page.store.currentItemKey, "vocab:" + (s.first + 2))
        compare(s.page.store.revealed, false)
        compare(pill(s), "0/4")

        s.page.screen.closeSession()
        tryCompare(s.page, "phase", "idle")
        verify(!item(s.list, "studyProgressPill").visible)
        mouseClick(item(s.list, "studyReviewNow"))
        compare(s.page.phase, "reviewing")
        compare(pill(s), "0/4")

        // When idle, a click starts a flash-card session over the deck first.
        s.page.screen.closeSession()
        tryCompare(s.page, "phase", "idle")
        mouseClick(item(s.list, "studyRow3"))
        compare(s.page.phase, "reviewing")
        compare(s.page.store.mode, "flashcard")
        compare(pill(s), "0/4")
        compare(s.page.store.currentItemKey, "vocab:" + (s.first + 3))

        // Return on a focused row is its click.
        item(s.list, "studyRow1").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        compare(s.page.store.currentItemKey, "vocab:" + (s.first + 1))
        // So is Enter, beside the deck picker whose Return and Enter start a review.
        s.page.screen.closeSession()
        tryCompare(s.page, "phase", "idle")
        item(s.list, "studyRow2").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Enter, Qt.KeypadModifier)
        compare(s.page.phase, "reviewing")
        compare(s.page.store.currentItemKey, "vocab:" + (s.first + 2))
    }

    function test_aLevelChangeReplacesTheSession() {
        const s = studyOver(4)
        s.page.store.skip()
        compare(pill(s), "1/4")
        fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(2, nextWord))
        nextWord += 2
        AppModel.selectedLevel = "N4"
        tryCompare(s.model, "count", 2)
        tryCompare(item(s.list, "studyProgressPill"), "text", "0/2")
        AppModel.selectedLevel = "N5"
        tryVerify(() => !s.model.loading)
    }

    // The deck picker's "Due" figure as drawn, once at rest.
    function dueFigure(s) {
        const figure = item(s.page.detail.item, "statDue").children[0]
        const whole = figure.children[0]
        tryVerify(() => whole.visible, 5000, "the figure drawn whole")
        verify(figure.visible && figure.width > 0)
        const box = figure.mapToItem(null, 0, 0)
        verify(box.x >= 0 && box.y >= 0 && box.x + figure.width <= s.window.width
               && box.y + figure.height <= s.window.height, "the figure inside the window")
        return whole.text
    }

    // Offline, a level whose load found nothing keeps the deck before in the
    // list; nothing of the list starts a session over it under the new
    // level's title, and the deck picker counts nothing due. A row click in
    // the session under way still brings its card to the front.
    function test_offlineAnEmptyLevelsListStartsNothing() {
        const s = studyOver(4)
        s.page.store.skip()
        compare(pill(s), "1/4")
        fakeService.answerJson("GET", "/api/v1/vocab/search", "{}", 503)
        AppModel.selectedLevel = "N3"
        tryVerify(() => !s.model.loading)
        compare(s.model.count, 4, "the deck before stays listed")
        mouseClick(item(s.list, "studyRow3"))
        compare(s.page.store.currentItemKey, "vocab:" + (s.first + 3))
        mouseClick(item(s.list, "studyChip1"))
        compare(pill(s), "1/4", "a chip restarts nothing")
        compare(item(s.page, "studyCounter").text, "1/4 cards")

        s.page.screen.closeSession()
        tryCompare(s.page, "phase", "idle")
        mouseClick(item(s.list, "studyReviewNow"))
        mouseClick(item(s.list, "studyChip0"))
        mouseClick(item(s.list, "studyRow0"))
        compare(s.page.phase, "idle")
        compare(s.page.detail.item.objectName, "deckPicker", "no stage is drawn")
        verify(s.page.detail.item.visible)
        compare(item(s.list, "studyDeckTitle").text, "Today's queue · N3")
        compare(dueFigure(s), "0", "N3 has no card due")

        fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(4, s.first))
        AppModel.selectedLevel = "N5"
        tryVerify(() => !s.model.loading)
        tryCompare(item(s.list, "studyProgressPill"), "text", "0/4")
        s.page.screen.closeSession()
        tryCompare(s.page, "phase", "idle")
        compare(dueFigure(s), "4", "N5's deck")
    }

    function test_ctrlKFocusesTheSearchAndTypedKeysNeitherGradeNorSpeak() {
        const s = studyOver(4)
        const field = item(s.list, "studySearchField")
        keyClick(Qt.Key_K, Qt.ControlModifier)
        verify(field.activeFocus)
        for (const key of [Qt.Key_3, Qt.Key_Space, Qt.Key_R, Qt.Key_1, Qt.Key_Return])
            keyClick(key)
        compare(field.text, "3 r1")
        compare(s.page.store.doneCount, 0)
        compare(s.page.store.revealed, false)
        compare(study.singles.length + study.sequences.length, 0)
        compare(s.page.phase, "reviewing")
        compare(s.model.count, 0)
    }

    function test_thePageHostsTheReportSheetAndItsNoteKeepsItsKeys() {
        const s = studyOver(3)
        s.page.screen.reportCurrentCard()
        const slot = item(s.page, "reportSheetSlot")
        tryVerify(() => slot.item !== null && slot.item.opened)
        const note = findChild(slot.item.contentItem, "reportNote")
        mouseClick(note)
        for (const key of [Qt.Key_3, Qt.Key_Space, Qt.Key_R, Qt.Key_1])
            keyClick(key)
        compare(note.text, "3 r1")
        compare(s.page.store.doneCount, 0)
        compare(s.page.store.revealed, false)
        compare(study.singles.length + study.sequences.length, 0)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !slot.active)
        compare(s.page.screen.reportCardTarget.itemKey, undefined)
    }

    // Back on Study by Ctrl+1 from another section, Space turns the card
    // of the session under way.
    function test_spaceAfterCtrl1TurnsTheCard() {
        const s = studyOver(3)
        const stack = item(s.window.contentItem, "detailStack")
        keyClick(Qt.Key_7, Qt.ControlModifier)
        tryVerify(() => stack.currentItem.objectName === "page-progress" && !stack.busy)
        keyClick(Qt.Key_1, Qt.ControlModifier)
        tryVerify(() => stack.currentItem.objectName === "page-study" && !stack.busy)
        const page = stack.currentItem
        compare(page.phase, "reviewing")
        waitForRendering(page)
        keyClick(Qt.Key_Space)
        verify(page.store.revealed, "Space turns the card")
        tryCompare(item(page, "flipCard"), "flipAngle", 180)
        compare(item(page, "backFace").opacity, 1)
    }

    // A row clicked (no ring) keeps Return: after Space turned its card,
    // Return brings the card to the front again, face up.
    function test_aClickedRowStillTakesReturn() {
        const s = studyOver(4)
        const row = item(s.list, "studyRow2")
        mouseClick(row)
        verify(row.activeFocus && !row.visualFocus)
        compare(item(s.page, "expression").text, row.expression)
        const card = item(s.page, "flipCard")
        keyClick(Qt.Key_Space)
        verify(s.page.store.revealed, "Space turns the card")
        tryCompare(card, "flipAngle", 180)
        let clicked = 0
        row.clicked.connect(() => ++clicked)
        keyClick(Qt.Key_Return)
        compare(clicked, 1, "Return clicks the row")
        verify(!s.page.store.revealed)
        tryCompare(card, "flipAngle", 0)
        compare(item(s.page, "expression").text, row.expression)
    }

    // The page in a session (the second card turned, its row marked) and,
    // once closed, the deck picker beside the statistics panel.
    function test_zScreenshotOfTheStudyPage() {
        const s = studyOver(6)
        s.window.width = 1280
        s.window.height = 800
        s.page.store.skip()
        s.page.store.reveal()
        wait(300)
        verify(item(s.list, "studyRow1").selected)
        compare(pill(s), "1/6")
        verify(item(s.page, "ratingBar").visible)
        grabImage(s.window.contentItem).save(fakeService.artifactPath("study-master-list.png"))
        s.page.screen.closeSession()
        tryCompare(s.page, "phase", "idle")
        wait(300)
        verify(item(s.page, "statsPanelSlot").item !== null)
        verify(item(s.list, "studyReviewNow").visible)
        grabImage(s.window.contentItem).save(fakeService.artifactPath("study-deck-picker-stats.png"))
    }
}
