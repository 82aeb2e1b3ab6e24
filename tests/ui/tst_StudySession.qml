import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import "drawn.js" as Drawn
import "settle.js" as Settle
import "tabwalk.js" as Tabwalk

// The study section in a whole window over the real model, vault and
// stores, the loopback fake service, the test clock and a recording speech
// engine: the deck picker's states and a keyboard session to the summary.
TestCase {
    id: testCase

    name: "StudySession"
    when: windowShown

    readonly property string userJson: JSON.stringify({
        id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
        session_token: "tok-1", email_verified: true
    })
    // Each test studies its own words, so the vault's history of one test
    // does not show in another.
    property int nextWord: 100

    Component {
        id: mainComponent

        Main {}
    }

    function serveDeck(count) {
        fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(count, nextWord))
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        const first = nextWord
        nextWord += count
        return first
    }

    function openWindow() {
        wait(0) // the last test's windows are gone before this one is activated
        const window = createTemporaryObject(mainComponent, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        // After another test file's windows the first new window may be
        // active without its focus: shown again, it takes it.
        if (!window.activeFocusItem) {
            window.hide()
            window.show()
            window.requestActivate()
            tryVerify(() => window.active && window.activeFocusItem !== null)
        }
        return window
    }

    // Signs in once, in a window of its own: the study windows open signed in.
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

    // A signed-in window showing the study section's deck picker. The master
    // list starts a session over the deck as it comes into view (loading the
    // deck first when there is none); the tests begin from the picker, so
    // that session is closed.
    function studyWindow() {
        QVMotion.reduceMotion = false
        const window = openWindow()
        window.navigator.select("study")
        const page = findChild(window.contentItem, "page-study")
        verify(page !== null)
        const list = findChild(page, "studyMasterList")
        verify(list !== null)
        tryVerify(() => !list.listModel.loading)
        if (page.phase !== "idle")
            page.screen.closeSession()
        tryVerify(() => findChild(page, "deckPicker") !== null)
        study.clearSpeech()
        return { window: window, page: page }
    }

    // A card's layout settles: no section feeds its own size back.
    function init() {
        failOnWarning(/Polish loop detected/)
    }

    function cleanup() {
        QVMotion.reduceMotion = false
    }

    function item(page, name) {
        const found = findChild(page, name)
        verify(found !== null, "found " + name)
        return found
    }

    function startWithKeys(page) {
        keyClick(Qt.Key_Return)
        tryCompare(page, "phase", "reviewing")
        // The stage's bar is laid out before a click aims at one of its controls.
        waitForRendering(page)
    }

    function test_emptyDeckStartsAnEmptySession() {
        serveDeck(0)
        const w = studyWindow()
        startWithKeys(w.page)
        compare(item(w.page, "studyCounter").text, "0/0 cards")
        compare(findChild(w.page, "flipCard"), null)
        verify(item(w.page, "flipButton").visible)
        mouseClick(item(w.page, "flipButton"))
        compare(study.sequences.length, 0, "nothing to speak")
        verify(!item(w.page, "gradeArea").visible, "no card, nothing to grade")
        mouseClick(item(w.page, "study-close"))
        tryCompare(w.page, "phase", "idle")
    }

    function test_loadingIgnoresReturnUntilTheDeckArrives() {
        const first = serveDeck(2)
        const w = studyWindow()
        fakeService.hold("GET", "/api/v1/vocab/search", study.vocabJson(2, first))
        const start = item(w.page, "startReview")
        keyClick(Qt.Key_Return)
        tryVerify(() => start.text.indexOf("Loading…") >= 0)
        verify(!start.enabled)
        tryVerify(() => fakeService.heldCount() === 1)
        keyClick(Qt.Key_Return)
        compare(fakeService.heldCount(), 1, "Return while loading starts nothing")
        compare(w.page.phase, "idle")
        fakeService.releaseNext()
        tryCompare(w.page, "phase", "reviewing")
        compare(item(w.page, "studyCounter").text, "0/2 cards")
        w.page.screen.closeSession()
    }

    // Return and Enter start a review as the button does, whichever of the
    // picker's buttons has the focus: the focused mode button is not
    // pressed and "By lesson" opens nothing.
    function test_returnStartsAReviewWhateverButtonHasTheFocus_data() {
        return [
            { tag: "mode button, Return", focused: "mode-quiz", key: Qt.Key_Return, modifiers: Qt.NoModifier },
            { tag: "By lesson, Enter", focused: "study-by-lesson", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier },
            { tag: "Start review, Return", focused: "startReview", key: Qt.Key_Return, modifiers: Qt.NoModifier }
        ]
    }

    function test_returnStartsAReviewWhateverButtonHasTheFocus(data) {
        serveDeck(2)
        const w = studyWindow()
        w.page.screen.mode = "flashcard"
        let pickerShown = false
        item(w.page, "lessonPickerSheet").aboutToShow.connect(() => pickerShown = true)
        const focused = item(w.page, data.focused)
        focused.forceActiveFocus(Qt.TabFocusReason)
        verify(focused.visualFocus)
        keyClick(data.key, data.modifiers)
        tryCompare(w.page, "phase", "reviewing")
        compare(w.page.screen.mode, "flashcard", "the mode stays")
        verify(!pickerShown, "no lesson picker")
        compare(item(w.page, "studyCounter").text, "0/2 cards")
        w.page.screen.closeSession()
    }

    // A control outside the page that the keys reached (its focus ring
    // shown) takes its own key before the page's shortcut: the deck
    // picker's Return and the session's Space.
    function test_aRingedControlTakesItsKeyBeforeThePage_data() {
        return [
            { tag: "Rapid review row, Return, deck picker", focused: "row-skim", session: false,
              key: Qt.Key_Return, modifiers: Qt.NoModifier, section: "skim", level: "N5" },
            { tag: "N4 chip, Enter, deck picker", focused: "level-N4", session: false,
              key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, section: "study", level: "N4" },
            { tag: "Rapid review row, Space, unturned card", focused: "row-skim", session: true,
              key: Qt.Key_Space, modifiers: Qt.NoModifier, section: "skim", level: "N5" }
        ]
    }

    function test_aRingedControlTakesItsKeyBeforeThePage(data) {
        serveDeck(3)
        const w = studyWindow()
        const store = w.page.store
        const screen = w.page.screen
        if (data.session)
            startWithKeys(w.page)
        const focused = item(w.window.contentItem, data.focused)
        focused.forceActiveFocus(Qt.TabFocusReason)
        verify(focused.visualFocus)
        keyClick(data.key, data.modifiers)
        tryCompare(w.window.navigator, "selection", data.section)
        compare(AppModel.selectedLevel, data.level)
        compare(store.phase, data.session ? "reviewing" : "idle", "no review started or left")
        verify(!store.revealed, "the card stays unturned")
        if (data.session)
            screen.closeSession()
        if (AppModel.selectedLevel !== "N5") {
            w.window.navigator.chooseLevel("N5")
            tryVerify(() => !screen.loading)
        }
    }

    // Focused by a click, a control shows no ring and leaves the page's keys
    // to the page: after a click on Undo and a grade, Space turns the next card.
    function test_spaceTurnsTheNextCardAfterAClickOnUndo() {
        serveDeck(4)
        const w = studyWindow()
        QVMotion.reduceMotion = true
        startWithKeys(w.page)
        const store = w.page.store
        for (let i = 0; i < 2; ++i) {
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_3)
        }
        compare(store.doneCount, 2)
        const undo = item(w.page, "study-undo")
        Settle.click(testCase, undo)
        compare(store.doneCount, 1)
        verify(!undo.visualFocus, "no ring after a click")
        keyClick(Qt.Key_3)
        compare(store.doneCount, 2)
        verify(!store.revealed)
        keyClick(Qt.Key_Space)
        verify(store.revealed, "Space turns the next card")
        w.page.screen.closeSession()
    }

    function test_serviceDownShowsTheOfflineLabel() {
        serveDeck(0)
        fakeService.answerJson("GET", "/api/v1/vocab/search", "{}", 503)
        const w = studyWindow()
        startWithKeys(w.page)
        verify(AppModel.isOfflineDeck)
        w.page.screen.closeSession()
        tryCompare(w.page, "phase", "idle")
        tryVerify(() => item(w.page, "offlineLabel").visible)
        tryCompare(w.page.detail, "opacity", 1)
        grabImage(w.window.contentItem).save(fakeService.artifactPath("study-offline.png"))
    }

    // The level's own words, from `first` on (none: an empty level), held
    // until released.
    function serveLevel(level, count, first) {
        fakeService.answerWhere("GET", "/api/v1/vocab/search", "level", level, study.vocabJson(count, first), true)
    }

    // A level chip of the sidebar, clicked or pressed with Return once the
    // keys ringed it: the page's load and the chip's race, answered in the
    // order they came.
    function chooseLevel(w, level, byKeys) {
        const chip = item(w.window.contentItem, "level-" + level)
        if (byKeys) {
            chip.forceActiveFocus(Qt.TabFocusReason)
            verify(chip.visualFocus)
            keyClick(Qt.Key_Return)
        } else {
            mouseClick(chip)
        }
        tryVerify(() => fakeService.heldCount() === 2)
        fakeService.releaseNext()
        fakeService.releaseNext()
        tryVerify(() => !item(w.page, "studyMasterList").listModel.loading)
    }

    // The card the stage shows and the session's title.
    function shownWord(w) {
        return item(item(w.page, "frontFace"), "expression").text
    }

    // A level chosen in the sidebar starts a session over that level's own
    // cards, whichever of the two loads ends first; an empty level starts
    // nothing (a session under way goes on, the idle page keeps its deck
    // picker); the level with cards coming back starts its session again.
    function test_aLevelChipStartsTheSessionOfTheNewLevelsCards_data() {
        return [
            { tag: "click", byKeys: false },
            { tag: "Return on the ringed chip", byKeys: true }
        ]
    }

    function test_aLevelChipStartsTheSessionOfTheNewLevelsCards(data) {
        const n5 = serveDeck(2)
        const n4 = nextWord
        nextWord += 3
        const w = studyWindow()
        QVMotion.reduceMotion = true

        serveLevel("N4", 3, n4)
        chooseLevel(w, "N4", data.byKeys)
        tryCompare(w.page, "phase", "reviewing")
        tryCompare(item(w.page, "studyCounter"), "text", "0/3 cards")
        compare(shownWord(w), "語" + n4)
        compare(item(w.page, "studyTitle").text, "JLPT N4 • Vocabulary")

        serveLevel("N5", 2, n5)
        chooseLevel(w, "N5", data.byKeys)
        tryCompare(item(w.page, "studyCounter"), "text", "0/2 cards")
        compare(shownWord(w), "語" + n5)
        compare(item(w.page, "studyTitle").text, "JLPT N5 • Vocabulary")

        serveLevel("N4", 0, n4)
        chooseLevel(w, "N4", data.byKeys)
        compare(w.page.phase, "reviewing", "the session under way goes on")
        compare(item(w.page, "studyCounter").text, "0/2 cards")
        compare(shownWord(w), "語" + n5)
        w.page.screen.closeSession()
        tryVerify(() => findChild(w.page, "deckPicker") !== null)

        serveLevel("N5", 2, n5)
        chooseLevel(w, "N5", data.byKeys)
        tryCompare(w.page, "phase", "reviewing")
        compare(shownWord(w), "語" + n5)
        w.page.screen.closeSession()
        tryVerify(() => findChild(w.page, "deckPicker") !== null)

        serveLevel("N4", 0, n4)
        chooseLevel(w, "N4", data.byKeys)
        compare(w.page.phase, "idle", "an empty level starts nothing")
        verify(item(w.page, "deckPicker").visible)
        compare(item(w.page, "studyMasterList").listModel.count, 0)

        serveLevel("N5", 2, n5)
        chooseLevel(w, "N5", data.byKeys)
        tryCompare(w.page, "phase", "reviewing")
        w.page.screen.closeSession()
    }

    // The window's study session, which outlives the Study page.
    function windowHost(w) {
        return item(w.window.contentItem, "rootView").studyHost
    }

    // Shows `section`: by its sidebar row ("row"), by Ctrl+1 for Study (the
    // Navigate menu's key, "keys"), or as any other way in does ("select");
    // answers its page once the stack is still.
    function showSection(w, section, how) {
        const stack = item(w.window.contentItem, "detailStack")
        tryVerify(() => !stack.busy)
        if (how === "keys") {
            keyClick(Qt.Key_1, Qt.ControlModifier)
        } else if (how === "row") {
            // The sidebar keeps the selected row in view: back at its top,
            // as the learner scrolls it, for a row above that one.
            item(w.window.contentItem, "sidebarScroll").contentItem.contentY = 0
            const row = item(w.window.contentItem, "row-" + section)
            tryVerify(() => row.visible && row.enabled)
            Settle.click(testCase, row)
        } else {
            w.window.navigator.select(section)
        }
        tryVerify(() => stack.currentItem && stack.currentItem.objectName === "page-" + section && !stack.busy)
        return stack.currentItem
    }

    // A level chosen by the sidebar's chip while another page shows reaches
    // the window's session: back on Study by its row or by Ctrl+1, the stage
    // draws the new level's word, counter and title, for a session under way
    // and (a guard) an idle one. Rapid review, opened after, runs the new
    // level's cards too.
    function test_aLevelChosenOnAnotherPageReachesTheSession_data() {
        return [
            { tag: "Worksheet, the sidebar row, under way", section: "worksheet", back: "row", underWay: true },
            { tag: "Games, Ctrl+1, under way", section: "games", back: "keys", underWay: true },
            { tag: "Worksheet, Ctrl+1, idle", section: "worksheet", back: "keys", underWay: false }
        ]
    }

    function test_aLevelChosenOnAnotherPageReachesTheSession(data) {
        const n5 = serveDeck(3)
        const n4 = nextWord
        nextWord += 2
        fakeService.answerWhere("GET", "/api/v1/vocab/search", "level", "N4", study.vocabJson(2, n4))
        const w = studyWindow()
        QVMotion.reduceMotion = true
        if (data.underWay) {
            startWithKeys(w.page)
            w.page.store.skip()
            tryCompare(item(w.page, "studyCounter"), "text", "1/3 cards")
        }
        const host = windowHost(w)

        showSection(w, data.section, "select")
        mouseClick(item(w.window.contentItem, "level-N4"))
        tryVerify(() => !host.screen.followingLevel)
        let page = showSection(w, "study", data.back)
        tryCompare(page, "phase", "reviewing")
        tryCompare(item(page, "studyCounter"), "text", "0/2 cards")
        compare(shownWord({ page: page }), "語" + n4)
        compare(item(page, "studyTitle").text, "JLPT N4 • Vocabulary")
        compare(item(page, "studyMasterList").listModel.count, 2)

        const rapid = showSection(w, "skim", "row")
        tryVerify(() => !rapid.session.loading && rapid.session.count === 2)
        compare(item(item(rapid, "rapidCard"), "rapidExpression").text, "語" + n4)

        mouseClick(item(w.window.contentItem, "level-N5"))
        tryVerify(() => !host.screen.followingLevel)
        page = showSection(w, "study", "row")
        tryCompare(item(page, "studyCounter"), "text", "0/3 cards")
        compare(shownWord({ page: page }), "語" + n5)
        page.screen.closeSession()
    }

    // A session that a level change restarts over the level's deck is that
    // level's: the weak items' page pushed over Progress turns to the level's
    // title, and keeps its own way back.
    function test_theWeakItemsALevelChangeReplacesCarryTheLevelsTitle() {
        QVMotion.reduceMotion = true
        serveDeck(2)
        const n4 = nextWord
        nextWord += 2
        fakeService.answerWhere("GET", "/api/v1/vocab/search", "level", "N4", study.vocabJson(2, n4))
        study.forget(3)
        const w = studyWindow()
        const progress = showSection(w, "progress", "select")
        tryCompare(progress.stats, "weakCount", 3)
        progress.stats.reviewWeak() // "Review 3 weak items"
        const stack = item(w.window.contentItem, "detailStack")
        tryVerify(() => !stack.busy && stack.currentItem.objectName === "lessonStudyPage")
        const pushed = stack.currentItem
        const page = item(pushed, "page-study")
        tryCompare(item(page, "studyTitle"), "text", "Weak items")
        compare(item(page, "studyCounter").text, "0/3 cards")

        mouseClick(item(w.window.contentItem, "level-N4"))
        tryVerify(() => !pushed.host.screen.followingLevel)
        tryCompare(item(page, "studyCounter"), "text", "0/2 cards")
        compare(shownWord({ page: page }), "語" + n4)
        compare(item(page, "studyTitle").text, "JLPT N4 • Vocabulary")
        const back = item(pushed, "lessonStudyBack")
        verify(back.visible)
        compare(back.text, "‹ Back")

        mouseClick(item(w.window.contentItem, "level-N5"))
        tryVerify(() => !pushed.host.screen.followingLevel)
        mouseClick(back)
        tryVerify(() => !stack.busy && stack.currentItem === progress)
        windowHost(w).screen.closeSession()
    }

    // Signs the window's learner out and `user` in through the form; answers
    // the Study page shown then.
    function switchLearner(w, user) {
        fakeService.answerJson("POST", "/api/v1/auth/logout", "{}")
        fakeService.signOut()
        tryVerify(() => !AppModel.isLoggedIn)
        fakeService.answerJson("POST", "/api/v1/auth/login", JSON.stringify(user))
        const form = item(w.window.contentItem, "authPage").form
        form.email = user.email
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        const stack = item(w.window.contentItem, "detailStack")
        tryVerify(() => stack.currentItem && !stack.busy)
        return stack.currentItem
    }

    function learner(id, email) {
        return {
            id: id, email: email, name: email, provider: "local", target_level: "N5",
            session_token: "tok-" + id, email_verified: true
        }
    }

    // A learner with a session under way, a grade to undo, and rapid review
    // at its third card signs out; another signs in, in the same window:
    // rapid review starts at its first card, and Study shows a new session
    // over the deck with no Undo. The first learner's grade stays in the
    // vault and in their own queue.
    function test_anotherLearnerStartsAfreshAfterASignOut() {
        const first = serveDeck(3)
        const w = studyWindow()
        QVMotion.reduceMotion = true
        startWithKeys(w.page) // loads the served deck
        // A learner of this test's own, so no grade is queued for the tests after.
        let page = switchLearner(w, learner(9, "cy@example.com"))
        compare(page.objectName, "page-study")
        tryCompare(item(page, "studyCounter"), "text", "0/3 cards")
        const graded = page.store.currentItemKey
        page.screen.reveal()
        page.screen.rate(3)
        tryCompare(item(page, "studyCounter"), "text", "1/3 cards")
        verify(item(page, "study-undo").visible)
        tryVerify(() => study.queuedLogs().indexOf(graded + ":good") >= 0)

        let rapid = showSection(w, "skim", "row")
        tryVerify(() => !rapid.session.loading && rapid.session.count === 3)
        rapid.session.advance()
        rapid.session.advance()
        compare(item(item(rapid, "rapidCard"), "rapidExpression").text, "語" + (first + 2))

        rapid = switchLearner(w, learner(8, "bo@example.com"))
        compare(rapid.objectName, "page-skim")
        tryVerify(() => !rapid.session.loading && rapid.session.count === 3)
        compare(rapid.session.index, 0)
        compare(item(item(rapid, "rapidCard"), "rapidExpression").text, "語" + first)

        page = showSection(w, "study", "row")
        tryCompare(page, "phase", "reviewing")
        tryCompare(item(page, "studyCounter"), "text", "0/3 cards")
        verify(!item(page, "study-undo").visible, "no Undo of the learner gone")
        page.screen.undo()
        compare(item(page, "studyCounter").text, "0/3 cards")
        compare(study.vaultReps(graded), 1, "the grade stays in the vault")
        compare(study.queuedLogs(), [])
        page.screen.closeSession()

        switchLearner(w, learner(9, "cy@example.com"))
        tryVerify(() => study.queuedLogs().indexOf(graded + ":good") >= 0, 5000,
                  "the grade stays queued for its learner")
        // The first learner again, for the tests after.
        page = switchLearner(w, JSON.parse(userJson))
        page.screen.closeSession()
    }

    // A session with a grade to undo; the learner deletes all progress in
    // Settings. Back on Study the session starts again over the reset deck:
    // nothing done, no Undo, the graded card New in the vault, the cache and
    // the list. A grade given then stays, and Undo takes it back.
    function test_aResetEndsTheSessionAndItsUndo() {
        const first = serveDeck(3)
        const graded = "vocab:" + first
        // The reset's push takes the grade given before it, so the tests
        // after find no log of this one queued.
        fakeService.answerJson("POST", "/api/v1/sync/push", JSON.stringify({
            server_time: "2026-03-01T09:00:00Z", logs_accepted: 1, updated_cards: []
        }))
        const w = studyWindow()
        QVMotion.reduceMotion = true
        startWithKeys(w.page)
        compare(w.page.store.currentItemKey, graded)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_3)
        tryCompare(item(w.page, "studyCounter"), "text", "1/3 cards")
        verify(item(w.page, "study-undo").visible)
        compare(study.vaultReps(graded), 1)
        tryVerify(() => study.cachedReps(graded) === 1)

        const settings = showSection(w, "settings", "select")
        const resetRow = item(settings, "deleteProgress")
        QVScroll.revealInFlickables(resetRow, 16)
        Settle.click(testCase, resetRow)
        const dialog = settings.resetDialog
        tryVerify(() => dialog.opened)
        const pushes = fakeService.bodies("/api/v1/sync/push").length
        Settle.click(testCase, item(dialog.contentItem, "alertConfirm"))
        tryVerify(() => !dialog.visible)
        // The reset ends with its push; later pushes find no service, as before.
        tryVerify(() => fakeService.bodies("/api/v1/sync/push").length > pushes && resetRow.enabled)
        fakeService.answerJson("POST", "/api/v1/sync/push", "{}", 404)
        compare(study.queuedLogs(), [])

        const page = showSection(w, "study", "row")
        tryCompare(page, "phase", "reviewing")
        tryCompare(item(page, "studyCounter"), "text", "0/3 cards")
        verify(!item(page, "study-undo").visible, "no Undo of the progress deleted")
        compare(page.store.currentItemKey, graded)
        compare(page.store.currentCard.reps, 0)
        compare(item(item(page, "studyMasterList"), "studyRow0").intervalText, "New")
        compare(study.vaultReps(graded), 0)
        compare(study.cachedReps(graded), -1)
        page.screen.undo()
        compare(study.vaultReps(graded), 0, "Undo brings back nothing of before the reset")

        page.screen.reveal()
        page.screen.rate(3)
        tryCompare(item(page, "studyCounter"), "text", "1/3 cards")
        compare(study.vaultReps(graded), 1, "a grade after the reset stays")
        const undo = item(page, "study-undo")
        tryVerify(() => undo.visible)
        mouseClick(undo)
        tryCompare(item(page, "studyCounter"), "text", "0/3 cards")
        compare(study.vaultReps(graded), 0)
        page.screen.closeSession()
    }

    // The learner deletes all progress while the service is slow to answer,
    // opens Study meanwhile (its list deals the progress not deleted yet) and
    // grades a card. At the reset's end that session ends too: it starts again
    // over the reset deck with nothing done and no Undo, and Ctrl+Z writes
    // nothing back. The grade's log went out with the reset's own push.
    function test_aResetEndsTheSessionStartedWhileItRuns() {
        const first = serveDeck(3)
        const graded = "vocab:" + first
        fakeService.answerJson("POST", "/api/v1/sync/push", JSON.stringify({
            server_time: "2026-03-01T09:00:00Z", logs_accepted: 1, updated_cards: []
        }))
        const w = studyWindow()
        QVMotion.reduceMotion = true
        const settings = showSection(w, "settings", "select")
        const resetRow = item(settings, "deleteProgress")
        QVScroll.revealInFlickables(resetRow, 16)
        Settle.click(testCase, resetRow)
        const dialog = settings.resetDialog
        tryVerify(() => dialog.opened)
        fakeService.hold("POST", "/api/v1/user/an@example.com/reset", "{}")
        Settle.click(testCase, item(dialog.contentItem, "alertConfirm"))
        tryVerify(() => !dialog.visible && fakeService.heldCount() === 1)

        const page = showSection(w, "study", "row")
        tryCompare(page, "phase", "reviewing")
        compare(page.store.currentItemKey, graded)
        page.forceActiveFocus()
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_3)
        tryCompare(item(page, "studyCounter"), "text", "1/3 cards")
        verify(item(page, "study-undo").visible)
        compare(study.vaultReps(graded), 1)
        const pushes = fakeService.bodies("/api/v1/sync/push").length

        verify(fakeService.releaseNext())
        tryVerify(() => fakeService.bodies("/api/v1/sync/push").length > pushes)
        tryCompare(item(page, "studyCounter"), "text", "0/3 cards")
        verify(!item(page, "study-undo").visible, "no Undo of the grade given during the reset")
        compare(page.store.currentItemKey, graded)
        compare(page.store.currentCard.reps, 0)
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        compare(item(page, "studyCounter").text, "0/3 cards")
        compare(study.vaultReps(graded), 0, "Ctrl+Z brings back nothing of before the reset")
        compare(study.cachedReps(graded), -1)
        const pushed = JSON.parse(fakeService.bodies("/api/v1/sync/push")[pushes]).new_logs
        compare(pushed.map(log => log.item_key), [graded], "the grade keeps its log")
        tryVerify(() => study.queuedLogs().length === 0)
        fakeService.answerJson("POST", "/api/v1/user/an@example.com/reset", "{}")
        fakeService.answerJson("POST", "/api/v1/sync/push", "{}", 404)
        page.screen.closeSession()
    }

    function test_keyboardSessionWithUndoReachesTheSummary() {
        const first = serveDeck(3)
        const keys = [first, first + 1, first + 2].map(i => "vocab:" + i)
        const w = studyWindow()
        // Turns without animation: the angle is checked, not the motion.
        QVMotion.reduceMotion = true
        startWithKeys(w.page)
        const store = w.page.store
        compare(store.currentItemKey, keys[0])
        tryCompare(w.page.detail, "opacity", 1)
        wait(QVMotion.cardSwapDuration)
        grabImage(w.window.contentItem).save(fakeService.artifactPath("study-card-front.png"))
        keyClick(Qt.Key_Space)
        verify(store.revealed)
        tryCompare(item(w.page, "flipCard"), "flipAngle", 180)
        grabImage(w.window.contentItem).save(fakeService.artifactPath("study-card-back.png"))
        compare(study.sequences[study.sequences.length - 1], "ご" + first, "the reveal speaks the card")
        keyClick(Qt.Key_3)
        compare(store.doneCount, 1)
        compare(store.currentItemKey, keys[1])
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_1)
        compare(store.currentItemKey, keys[2])
        tryVerify(() => study.queuedLogs().length === 2)
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        compare(store.currentItemKey, keys[1])
        verify(store.revealed)
        const card = item(w.page, "flipCard")
        tryCompare(card, "flipAngle", 180)
        verify(card.flipped, "the undone card shows its back")
        compare(item(card, "backFace").opacity, 1)
        tryVerify(() => study.queuedLogs().length === 1, 5000, "the undone grade's log is withdrawn")
        compare(study.queuedLogs()[0], keys[0] + ":good")
        keyClick(Qt.Key_3)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_4)
        tryCompare(w.page, "phase", "summary")
        compare(item(w.page, "summaryReviewed").value, "3")
        compare(item(w.page, "summaryAccuracy").value, "100%")
        compare(item(w.page, "summaryMinutes").value, "0")
        tryVerify(() => study.queuedLogs().length === 3)
        compare(study.queuedLogs(), [keys[0] + ":good", keys[1] + ":good", keys[2] + ":easy"])
        for (const key of keys) {
            compare(study.vaultReps(key), 1, key)
            tryVerify(() => study.cachedReps(key) === 1, 5000, key)
        }
        tryCompare(w.page.detail, "opacity", 1)
        grabImage(w.window.contentItem).save(fakeService.artifactPath("study-summary.png"))
    }

    // An undo made after the next card was turned brings the graded card
    // back on its back face too, at once.
    function test_undoAfterTheNextRevealShowsTheBack() {
        serveDeck(3)
        const w = studyWindow()
        QVMotion.reduceMotion = true
        startWithKeys(w.page)
        const store = w.page.store
        const firstKey = store.currentItemKey
        keyClick(Qt.Key_Space)
        verify(store.revealed)
        keyClick(Qt.Key_2)
        compare(store.doneCount, 1)
        keyClick(Qt.Key_Space)
        verify(store.revealed)
        const card = item(w.page, "flipCard")
        tryCompare(card, "flipAngle", 180)
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        compare(store.currentItemKey, firstKey)
        compare(card.flipAngle, 180, "no turn to the front and back again")
        verify(card.flipped)
        w.page.screen.closeSession()
    }

    // What one key does in each phase and mode.
    function test_keysByPhaseAndMode_data() {
        return [
            { tag: "flash card, front", quiz: false, reveal: false, key: Qt.Key_3, done: 0, revealed: false },
            { tag: "flash card, front, Space", quiz: false, reveal: false, key: Qt.Key_Space, done: 0, revealed: true },
            { tag: "flash card, back, 3", quiz: false, reveal: true, key: Qt.Key_3, done: 1, revealed: false },
            { tag: "flash card, back, Space", quiz: false, reveal: true, key: Qt.Key_Space, done: 0, revealed: true },
            { tag: "quiz, Space", quiz: true, reveal: false, key: Qt.Key_Space, done: 0, picked: -1 },
            { tag: "quiz, 3", quiz: true, reveal: false, key: Qt.Key_3, done: 0, picked: 2 },
            { tag: "quiz, 5", quiz: true, reveal: false, key: Qt.Key_5, done: 0, picked: -1 }
        ]
    }

    function test_keysByPhaseAndMode(data) {
        serveDeck(5)
        const w = studyWindow()
        w.page.screen.mode = data.quiz ? "quiz" : "flashcard"
        startWithKeys(w.page)
        const store = w.page.store
        compare(store.mode, data.quiz ? "quiz" : "flashcard")
        if (data.reveal)
            keyClick(Qt.Key_Space)
        study.clearSpeech()
        keyPress(data.key)
        keyPress(data.key, Qt.NoModifier, -1) // held: the key repeats
        keyRelease(data.key)
        compare(store.doneCount, data.done, "graded at most once")
        if (data.quiz)
            compare(store.quizPicked, data.picked)
        else
            compare(store.revealed, data.revealed)
        keyClick(Qt.Key_R)
        verify(study.sequences.length >= 1, "r speaks the card")
        w.page.screen.closeSession()
    }

    function test_quizGradesAfterThePauseAndUndoDropsAPendingGrade() {
        serveDeck(5)
        const w = studyWindow()
        w.page.screen.mode = "quiz"
        startWithKeys(w.page)
        const store = w.page.store
        const firstKey = store.currentItemKey
        const answer = store.quizOptions.indexOf(store.currentCard.meaning)
        keyClick(Qt.Key_1 + answer)
        compare(item(w.page, "quiz-option-" + answer).rowState, "pickedRight")
        verify(!item(w.page, "quiz-option-" + answer).enabled)
        study.advance(849)
        compare(store.doneCount, 0)
        study.advance(1)
        compare(store.doneCount, 1)
        compare(store.ratingValues, [4], "right under 3.5 s: easy")
        const secondKey = store.currentItemKey
        verify(secondKey !== firstKey)
        const wrong = store.quizOptions.findIndex(o => o !== store.currentCard.meaning)
        keyClick(Qt.Key_1 + wrong)
        compare(item(w.page, "quiz-option-" + wrong).rowState, "pickedWrong")
        study.advance(400)
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        compare(store.currentItemKey, firstKey)
        study.advance(1000)
        compare(store.doneCount, 0, "the pending grade was dropped")
        compare(store.currentItemKey, firstKey)
        compare(store.quizPicked, -1)
        w.page.screen.closeSession()
    }

    function test_autoPlayRunsOneCycleAndStops() {
        serveDeck(3)
        const w = studyWindow()
        startWithKeys(w.page)
        const store = w.page.store
        const autoButton = item(w.page, "study-autoplay")
        mouseClick(autoButton)
        verify(w.page.screen.autoPlay)
        verify(store.revealed, "turned at once")
        compare(study.sequences.length, 1)
        study.finishSpeech()
        study.advance(899)
        compare(store.doneCount, 0)
        study.advance(1)
        compare(store.doneCount, 1, "passed over 0.9 s after the speech")
        compare(store.ratingValues, [], "a skip is no grade")
        verify(!store.revealed)
        study.advance(700)
        verify(store.revealed, "the next card turns after 0.7 s")
        compare(study.sequences.length, 2)
        study.advance(4500)
        compare(store.doneCount, 2, "the time limit passes a card whose speech runs on")
        study.advance(700)
        verify(store.revealed)
        compare(autoButton.text, "Stop")
        mouseClick(autoButton)
        verify(!w.page.screen.autoPlay)
        verify(study.stops > 0)
        study.advance(20000)
        compare(store.doneCount, 2, "nothing moves once stopped")
        w.page.screen.closeSession()
    }

    function test_mouseSwipeGradesOnlyTheTurnedCard() {
        serveDeck(3)
        const w = studyWindow()
        startWithKeys(w.page)
        const store = w.page.store
        const card = item(w.page, "flipCard")
        mouseDrag(card, card.width / 2, card.height / 2, 150, 0)
        compare(store.doneCount, 0, "a swipe on the front grades nothing")
        tryCompare(card, "dragX", 0)
        mouseClick(card, card.width / 2, 40)
        verify(store.revealed, "a click turns the card")
        mouseDrag(card, card.width / 2, 40, 150, 10)
        compare(store.doneCount, 1)
        compare(store.ratingValues, [4], "to the right: easy")
        w.page.screen.closeSession()
    }

    // A graded card shows the state it was graded to, and the session the
    // list starts when Study comes back deals it with that state, not as a
    // new card first; coming back writes nothing to the vault.
    function test_returningToStudyDealsAGradedCardWithItsState() {
        const first = serveDeck(3)
        const graded = "vocab:" + first
        const w = studyWindow()
        QVMotion.reduceMotion = true
        startWithKeys(w.page)
        const store = w.page.store
        compare(store.currentItemKey, graded)
        compare(item(item(w.page, "studyMasterList"), "studyRow0").intervalText, "New")
        keyClick(Qt.Key_Space)
        const newPreviews = JSON.stringify(store.intervalPreviews)
        keyClick(Qt.Key_3)
        compare(study.vaultReps(graded), 1)
        verify(item(item(w.page, "studyMasterList"), "studyRow0").intervalText !== "New",
               "the row shows the graded state")
        w.page.screen.closeSession()
        tryCompare(w.page, "phase", "idle")

        w.window.navigator.select("settings")
        tryVerify(() => findChild(w.window.contentItem, "page-study") === null)
        w.window.navigator.select("study")
        let page = null
        tryVerify(() => (page = findChild(w.window.contentItem, "page-study")) !== null && page.phase === "reviewing")
        verify(store.currentItemKey !== graded, "not dealt first as a new card")
        const stack = findChild(w.window.contentItem, "detailStack")
        tryVerify(() => !stack.busy)
        const list = item(page, "studyMasterList")
        tryVerify(() => findChild(list, "studyRow2") !== null)
        let row = null
        for (let i = 0; i < 3 && row === null; ++i) {
            const each = item(list, "studyRow" + i)
            if (each.expression === "語" + first)
                row = each
        }
        verify(row !== null)
        verify(row.intervalText !== "New")
        mouseClick(row)
        compare(store.currentItemKey, graded)
        compare(store.currentCard.reps, 1)
        keyClick(Qt.Key_Space)
        verify(store.revealed)
        verify(JSON.stringify(store.intervalPreviews) !== newPreviews, "the previews of its real state")
        compare(study.vaultReps(graded), 1, "the return wrote nothing to the vault")
        page.screen.closeSession()
    }

    // A deck of one card of each long back: a kanji with its details, a
    // grammar point with cloze examples, and a verb with every word section.
    function serveLongBacks() {
        fakeService.answerJson("GET", "/api/v1/vocab/search", JSON.stringify([{
            id: 9001, expression: "開く", reading: "あく", han_viet: "KHAI", gloss_vi: ["mở, được mở ra"],
            gloss_en: ["to open"], levels: ["N5"], pos: ["v5k", "vi"],
            mnemonic_vi: "Cánh cửa (門) mở ra khi có người bước vào; hãy nhớ hình hai cánh cửa đang mở rộng.",
            ex_ja: "ドアが開きました。窓も開いています。", ex_vi: "Cửa đã mở. Cửa sổ cũng đang mở." }]))
        fakeService.answerJson("GET", "/api/v1/kanji/search", JSON.stringify([{
            ch: "日", level: "N5", strokes: 4, on_readings: ["ニチ", "ジツ"], kun_readings: ["ひ", "か"],
            meanings_vi: ["mặt trời, ngày"], han_viet: ["NHẬT"], radicals: ["日"],
            mnemonic_vi: "Hình mặt trời có một nét ngang ở giữa: ánh sáng của một ngày." }]))
        fakeService.answerJson("GET", "/api/v1/grammar/search", JSON.stringify([{
            id: 912, level: "N5", pattern: "は", explanation_vi: "Trợ từ chủ đề", meaning_en: "topic marker" }]))
        fakeService.answerJson("GET", "/api/v1/grammar/sense-examples", JSON.stringify([1, 2, 3].map(i => ({
            id: i, grammar_id: 912, pattern: "は", level: "N5", sense_no: 1, sense_tag: "topic",
            formula: "N + は", sentence_ja: "私は学生です" + i, sentence_vi: "Tôi là học sinh", sentence_en: "",
            focus_grammar: "は", cloze_sentence: "私＿＿学生です", cloze_answer: "は",
            cloze_distractors: ["が", "を", "に"] }))))
        fakeService.answerJson("GET", "/api/v1/word-pairs", JSON.stringify([{
            id: 3, pair_type: "transitivity", type_label: "tự/tha", target_word: "開く", target_reading: "あく",
            target_meaning: "mở", partner_word: "開ける", partner_reading: "あける", partner_meaning: "mở ra",
            particle_target: "が", particle_partner: "を", level: "N5", lesson_no: 1 }]))
    }

    // At the smallest window the four grade tiles and the key hint stay in
    // it whatever the card's back holds: the back scrolls instead.
    function test_theRatingBarStaysInTheSmallestWindow_data() {
        return [
            { tag: "kanji", key: "kanji:日", loaded: "kanjiRadicals" },
            { tag: "grammar with cloze", key: "grammar:912", loaded: "grammarExample2" },
            { tag: "word with every section", key: "vocab:9001", loaded: "wordPair0" }
        ]
    }

    function test_theRatingBarStaysInTheSmallestWindow(data) {
        serveLongBacks()
        const w = studyWindow()
        QVMotion.reduceMotion = true
        w.window.width = w.window.minimumWidth
        w.window.height = w.window.minimumHeight
        const content = w.window.contentItem
        tryVerify(() => content.width === 1020 && content.height === 600)
        startWithKeys(w.page)
        const store = w.page.store
        store.selectCard(data.key)
        compare(store.currentItemKey, data.key)
        keyClick(Qt.Key_Space)
        verify(store.revealed)
        const back = item(w.page, "backFace")
        tryVerify(() => findChild(back, data.loaded) !== null && findChild(back, data.loaded).visible, 5000)
        Settle.frame(content)
        for (const name of ["rate1", "rate2", "rate3", "rate4", "keyHint"]) {
            const shown = item(w.page, name)
            verify(shown.visible, name)
            const at = shown.mapToItem(content, 0, 0)
            verify(at.x >= 0 && at.x + shown.width <= content.width, name + " across at " + at.x)
            verify(at.y >= 0 && at.y + shown.height <= content.height,
                   name + " down at " + at.y + " of " + content.height)
        }
        // The card's back scrolls within the space that is left.
        const scroller = item(back, "cardBack")
        verify(scroller.height > 0)
        if (data.tag !== "grammar with cloze")
            grabImage(content).save(fakeService.artifactPath("study-long-back-" + data.key.split(":")[0] + ".png"))
        w.page.screen.closeSession()
    }

    // Tab walks into a back longer than the window: each control it
    // reaches is scrolled into view, the back's lowest ones too.
    function test_tabBringsEveryControlOfALongBackIntoView() {
        serveLongBacks()
        const w = studyWindow()
        QVMotion.reduceMotion = true
        w.window.width = w.window.minimumWidth
        w.window.height = w.window.minimumHeight
        const content = w.window.contentItem
        tryVerify(() => content.width === 1020 && content.height === 600)
        startWithKeys(w.page)
        w.page.store.selectCard("vocab:9001")
        keyClick(Qt.Key_Space)
        const back = item(w.page, "backFace")
        tryVerify(() => findChild(back, "wordPair0") !== null && findChild(back, "wordPair0").visible, 5000)
        Settle.frame(content)
        const scroller = item(back, "cardBack")
        verify(scroller.contentHeight > scroller.height + 100, "the back is longer than its place")
        const reached = []
        for (let i = 0; i < 60; ++i) {
            keyClick(Qt.Key_Tab)
            const focused = w.window.activeFocusItem
            const onBack = focused !== null && Tabwalk.inside(focused, back)
            if (!onBack && reached.length > 0)
                break
            if (!onBack)
                continue
            reached.push(focused.objectName)
            verify(Tabwalk.inView(focused), focused.objectName + " in view; reached " + reached)
        }
        verify(scroller.contentY > 0, "the back scrolled to what Tab reached: " + reached)
        keyClick(Qt.Key_Backtab)
        verify(Tabwalk.inView(w.window.activeFocusItem), "Shift+Tab too")
        w.page.screen.closeSession()
    }

    // A deck of five verbs, each with a back longer than its place.
    function serveLongVerbs() {
        const verbs = [["開く", "あく"], ["書く", "かく"], ["聞く", "きく"], ["歩く", "あるく"], ["働く", "はたらく"]]
        const first = nextWord
        nextWord += verbs.length
        fakeService.answerJson("GET", "/api/v1/vocab/search", JSON.stringify(verbs.map((verb, i) => ({
            id: first + i, expression: verb[0], reading: verb[1], gloss_vi: ["nghĩa " + verb[0]], gloss_en: [],
            levels: ["N5"],
            pos: ["v5k"], mnemonic_vi: "Một câu dài để nhớ " + verb[0] + ", đủ dài để xuống dòng.",
            ex_ja: verb[0] + "ました。", ex_vi: "Câu ví dụ." }))))
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
    }

    // The flash card's two faces take the cards in turn: a back scrolled
    // down stays with its face, but every card, the one an undo brings back
    // too, opens its back at the top with the meaning in view.
    function test_eachCardOpensItsBackAtTheTop() {
        serveLongVerbs()
        // The grades' pushes are taken, so the tests after find none of
        // them queued.
        fakeService.answerJson("POST", "/api/v1/sync/push", JSON.stringify({
            server_time: "2026-03-01T09:00:00Z", logs_accepted: 3, updated_cards: []
        }))
        const w = studyWindow()
        QVMotion.reduceMotion = true
        startWithKeys(w.page)
        tryCompare(w.page.detail, "opacity", 1)
        const store = w.page.store
        const card = item(w.page, "flipCard")
        const turned = () => {
            keyClick(Qt.Key_Space)
            verify(store.revealed)
            tryVerify(() => card.flipped && card.back.opacity === 1)
            tryVerify(() => item(card.back, "conjugationSlot").visible)
            Settle.frame(card)
            return item(card.back, "cardBack")
        }
        const opensAtTop = (what) => {
            const meaning = item(card.back, "meaning")
            compare(meaning.text, store.currentCard.meaning)
            compare(Drawn.offTop(meaning), "", what + " opens at the top")
        }
        for (let n = 1; n <= 4; ++n) {
            const scroller = turned()
            verify(scroller.contentHeight > scroller.height + 100, "card " + n + "'s back is longer than its place")
            opensAtTop("card " + n)
            Settle.wheel(testCase, scroller, 3)
            verify(scroller.contentY > 50, "the wheel scrolled card " + n + "'s back")
            keyClick(Qt.Key_3)
            compare(store.doneCount, n)
        }
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        compare(store.doneCount, 3)
        tryVerify(() => card.flipped && card.back.opacity === 1)
        Settle.frame(card)
        opensAtTop("the undone card")
        w.page.screen.closeSession()
        tryVerify(() => {
            study.advance(1000)
            return study.queuedLogs().length === 0
        }, 10000, "the grades are pushed")
        fakeService.answerJson("POST", "/api/v1/sync/push", "{}", 404)
    }

    // The session's controls carry the hyphenated identifiers that the
    // settings screens' controls carry too.
    function test_controlsCarryTheirIdentifiers() {
        serveLongBacks()
        const w = studyWindow()
        QVMotion.reduceMotion = true
        startWithKeys(w.page)
        const store = w.page.store
        const shownOnBack = (name) => {
            const back = item(w.page, "backFace")
            tryVerify(() => findChild(back, name) !== null && findChild(back, name).visible, 5000, name)
        }
        store.selectCard("vocab:9001")
        keyClick(Qt.Key_Space)
        for (const name of ["study-close", "study-undo", "study-autoplay", "study-card-menu"])
            item(w.page, name)
        for (const name of ["card-tts-word", "card-pronounce", "card-tts-example", "card-mnemonic",
                            "card-conjugation", "card-save", "card-report"])
            shownOnBack(name)
        store.selectCard("kanji:日")
        keyClick(Qt.Key_Space)
        shownOnBack("card-kanji-meta")
        w.page.screen.closeSession()
    }

    // A chip restarts the session over other cards while a turned card is in
    // front; Space at once turns the new card, and it ends on its back.
    function test_aTurnAskedDuringATurnEndsOnTheAskedFace() {
        serveLongBacks()
        const w = studyWindow()
        startWithKeys(w.page)
        const store = w.page.store
        const card = item(w.page, "flipCard")
        keyClick(Qt.Key_Space)
        tryVerify(() => card.flipped)
        mouseClick(item(item(w.page, "studyMasterList"), "studyChip2"))
        compare(store.currentItemKey, "kanji:日")
        verify(!store.revealed)
        keyClick(Qt.Key_Space)
        verify(store.revealed)
        wait(QVMotion.flipDuration * 2)
        compare(card.flipAngle, 180)
        verify(card.flipped)
        w.page.screen.closeSession()
    }

    function test_reducedMotionShowsNoSeal() {
        serveDeck(2)
        const w = studyWindow()
        const seal = item(w.page, "pickerSeal")
        verify(seal.visible)
        const panel = item(w.page, "statsPanelSlot")
        tryVerify(() => panel.item !== null && panel.height > 0)
        const a = seal.mapToItem(w.page, 0, 0)
        const b = panel.mapToItem(w.page, 0, 0)
        verify(a.y + seal.height <= b.y || a.x + seal.width <= b.x || b.x + panel.width <= a.x,
               "the seal clears the statistics panel")
        QVMotion.reduceMotion = true
        verify(!item(w.page, "pickerSeal").visible)
        startWithKeys(w.page)
        compare(findChild(w.page, "sealProxy"), null)
        w.page.screen.closeSession()
        QVMotion.reduceMotion = false
    }

    function test_removeAsksFirst() {
        const first = serveDeck(3)
        const w = studyWindow()
        startWithKeys(w.page)
        const store = w.page.store
        w.page.removeDialog.open()
        tryVerify(() => w.page.removeDialog.opened)
        compare(store.remaining, 3)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !w.page.removeDialog.visible)
        compare(store.remaining, 3, "cancelled: nothing removed")
        w.page.removeDialog.open()
        tryVerify(() => w.page.removeDialog.opened)
        mouseClick(item(w.page.removeDialog.contentItem, "removeCardConfirm"))
        compare(store.remaining, 2)
        verify(store.currentItemKey !== "vocab:" + first)
        w.page.screen.closeSession()
    }

    // "By lesson": the picker's rows and toggle, the alert of a lesson with
    // no cards (both buttons), then a pick that starts a session over the
    // lesson's cards.
    function test_byLessonPicksALessonIntoASession() {
        serveDeck(1)
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons", JSON.stringify([
            { lesson_no: 1, title: "Lesson 1", description_vi: "", vocab_count: 2, kanji_count: 0,
              grammar_count: 0, is_review_block: false },
            { lesson_no: 2, title: "Chào hỏi", description_vi: "", vocab_count: 0, kanji_count: 0,
              grammar_count: 0, is_review_block: false },
            { lesson_no: 5, title: "", description_vi: "", vocab_count: 0, kanji_count: 0,
              grammar_count: 0, is_review_block: true }
        ]))
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons/1", study.lessonJson(1, 2))
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons/5", study.lessonJson(5, 0))
        fakeService.answerJson("GET", "/api/v1/collocations", "[]")
        fakeService.answerJson("GET", "/api/v1/word-pairs", "[]")
        const w = studyWindow()
        mouseClick(item(w.page, "study-by-lesson"))
        const sheet = item(w.page, "lessonPickerSheet")
        tryVerify(() => sheet.opened)
        compare(sheet.title, "Choose lesson · N5")
        const list = item(sheet.contentItem, "pickerList")
        tryVerify(() => list.visible && list.count === 3)
        Settle.frame(list)
        const rows = [0, 1, 2].map(i => list.itemAtIndex(i))
        verify(!item(rows[0], "pickerSubtitle").visible)
        verify(item(rows[1], "pickerSubtitle").visible)
        compare(rows[2].text, "Block review")
        compare(rows[2].Accessible.name, "Block review, lesson 5")
        for (const theme of ["dark", "light"]) {
            AppModel.themePref = theme
            tryCompare(QVColor, "dark", theme === "dark")
            Settle.frame(w.window.contentItem)
            grabImage(w.window.contentItem.parent).save(fakeService.artifactPath("lesson-picker-" + theme + ".png"))
        }

        const pairs = item(sheet.contentItem, "pickerPairs")
        verify(pairs.checked)
        mouseClick(pairs)
        verify(!sheet.picker.withPairs)
        mouseClick(pairs)
        verify(sheet.picker.withPairs)

        // The review block has no cards: the alert, "Try again", then "Close".
        const alert = item(sheet.contentItem, "pickerAlert")
        mouseClick(rows[2])
        tryVerify(() => alert.opened)
        compare(sheet.picker.picking, 5)
        verify(!rows[0].enabled)
        mouseClick(item(alert.contentItem, "alertConfirm"))
        tryVerify(() => !alert.visible)
        tryVerify(() => alert.opened)
        compare(sheet.picker.picking, 5)
        mouseClick(item(alert.contentItem, "alertCancel"))
        tryVerify(() => !alert.visible)
        compare(sheet.picker.picking, 0)
        verify(rows[0].enabled)
        verify(sheet.opened)

        mouseClick(rows[0])
        tryVerify(() => !sheet.visible)
        tryCompare(w.page, "phase", "reviewing")
        compare(item(w.page, "studyTitle").text, "Lesson 1 · N5")
        compare(item(w.page, "studyCounter").text, "0/2 cards")
        w.page.screen.closeSession()
    }
    // The session's own "By lesson" chip opens the same picker over the
    // stage, whose keys rest while it shows; a pick restarts the session
    // over the lesson's cards under the lesson's title.
    function test_theSessionsByLessonChipRestartsOnALesson() {
        serveDeck(3)
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons", JSON.stringify([
            { lesson_no: 1, title: "Lesson 1", description_vi: "", vocab_count: 2, kanji_count: 0,
              grammar_count: 0, is_review_block: false }
        ]))
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons/1", study.lessonJson(1, 2))
        fakeService.answerJson("GET", "/api/v1/collocations", "[]")
        fakeService.answerJson("GET", "/api/v1/word-pairs", "[]")
        const w = studyWindow()
        QVMotion.reduceMotion = true
        startWithKeys(w.page)
        compare(item(w.page, "studyCounter").text, "0/3 cards")
        const chip = item(w.page, "study-session-by-lesson")
        verify(chip.visible)
        compare(chip.text, "By lesson")
        mouseClick(chip)
        const sheet = item(w.page, "lessonPickerSheet")
        tryVerify(() => sheet.opened)
        keyClick(Qt.Key_Space)
        verify(!w.page.store.revealed, "the stage's keys rest under the picker")
        const list = item(sheet.contentItem, "pickerList")
        tryVerify(() => list.visible && list.count === 1)
        Settle.frame(list)
        mouseClick(list.itemAtIndex(0))
        tryVerify(() => !sheet.visible)
        tryCompare(item(w.page, "studyCounter"), "text", "0/2 cards")
        compare(w.page.phase, "reviewing")
        compare(item(w.page, "studyTitle").text, "Lesson 1 · N5")
        keyClick(Qt.Key_Space)
        verify(w.page.store.revealed, "the keys are the stage's again")
        w.page.screen.closeSession()
    }

    // Meanings that take two lines, and three, on a quiz option in the
    // smallest window.
    readonly property string twoLines: "người bạn thân thiết từ thuở nhỏ, cùng nhau lớn lên ở quê nhà"
    readonly property string threeLines: "việc chuẩn bị thật kỹ lưỡng mọi thứ cần thiết trước khi bắt đầu một "
        + "chuyến đi xa dài ngày cùng với gia đình và bạn bè thân thiết"

    // A quiz over one word for each meaning in the smallest window.
    function smallestQuiz(meanings) {
        serveDeck(4)
        const w = studyWindow()
        QVMotion.reduceMotion = true
        w.window.width = w.window.minimumWidth
        w.window.height = w.window.minimumHeight
        const content = w.window.contentItem
        tryVerify(() => content.width === 1020 && content.height === 600)
        w.page.screen.startDeck("JLPT N5 • Vocabulary", study.meaningDeck(meanings))
        w.page.screen.switchMode()
        tryCompare(w.page.store, "mode", "quiz")
        tryCompare(w.page, "phase", "reviewing")
        tryVerify(() => findChild(w.page, "quiz-option-3") !== null)
        Settle.frame(content)
        return w
    }

    // The options that lie whole in the window and in every view around
    // them, by letter.
    function optionsInView(w) {
        const content = w.window.contentItem
        let letters = ""
        for (let i = 0; i < 4; ++i) {
            const option = item(w.page, "quiz-option-" + i)
            const at = option.mapToItem(content, 0, 0)
            if (option.visible && at.y >= 0 && at.y + option.height <= content.height && Tabwalk.inView(option))
                letters += option.letter
        }
        return letters
    }

    // The lines of the option showing `meaning`.
    function linesOf(w, meaning) {
        const index = w.page.store.quizOptions.indexOf(meaning)
        verify(index >= 0, meaning)
        return item(item(w.page, "quiz-option-" + index), "omrText").lineCount
    }

    // In the smallest window, with one or two options on two lines, options
    // A to D all stand in it: dealt, picked and once the pick is graded.
    function test_quizOptionsOnTwoLinesStayInTheSmallestWindow_data() {
        return [
            { tag: "one option on two lines", meanings: [twoLines, "ăn", "uống", "ngủ"], long: 1 },
            { tag: "two options on two lines", meanings: [twoLines, twoLines + " ấy", "ăn", "uống"], long: 2 }
        ]
    }

    function test_quizOptionsOnTwoLinesStayInTheSmallestWindow(data) {
        const w = smallestQuiz(data.meanings)
        const store = w.page.store
        for (const meaning of data.meanings.slice(0, data.long))
            compare(linesOf(w, meaning), 2, "the option takes two lines")
        compare(optionsInView(w), "ABCD", "dealt")
        keyClick(Qt.Key_1 + store.quizOptions.indexOf(store.currentCard.meaning))
        verify(store.quizPicked >= 0)
        Settle.frame(w.window.contentItem)
        compare(optionsInView(w), "ABCD", "picked")
        study.advance(850)
        compare(store.doneCount, 1)
        Settle.frame(w.window.contentItem)
        compare(optionsInView(w), "ABCD", "graded, the next card dealt")
        w.page.screen.closeSession()
    }

    // Where the options cannot all stand in the smallest window, the quiz
    // scrolls, an option picked with its digit comes into view, and the next
    // card's quiz opens at its top. (Its grade is queued: named to run after
    // the keyboard session, which counts the queued reviews.)
    function test_quizTallerThanTheWindowScrollsToThePick() {
        const w = smallestQuiz([threeLines, threeLines + " ấy", twoLines, twoLines + " ấy"])
        const store = w.page.store
        verify(linesOf(w, threeLines) >= 3, "the option takes three lines or more")
        const shown = optionsInView(w)
        verify(shown.length < 4, "not all four in view: " + shown)
        const hidden = ["A", "B", "C", "D"].findIndex(letter => !shown.includes(letter))
        keyClick(Qt.Key_1 + hidden)
        compare(store.quizPicked, hidden)
        Settle.frame(w.window.contentItem)
        verify(optionsInView(w).includes(String.fromCharCode(65 + hidden)), "the picked option in view")
        const scroll = item(w.page, "quizScroll")
        verify(scroll.contentY > 0)
        study.advance(850)
        compare(store.doneCount, 1)
        compare(scroll.contentY, 0, "the next card's quiz opens at its top")
        w.page.screen.closeSession()
    }

    // The session's title stands on one line in the top bar of the default
    // window and of a wider one, where the bar has room for it: the line it
    // is laid out on, not a width estimated beside it.
    function test_theTitleKeepsOneLineWhereTheBarHoldsIt_data() {
        const titles = ["JLPT N5 • Vocabulary", "JLPT N4 • Kanji", "JLPT N1 • Grammar", "Lesson 12 · N3",
                        "Review Vocabulary · N5", "Weak items"]
        const rows = []
        for (const width of [1180, 1390]) {
            for (const title of titles)
                rows.push({ tag: title + " at " + width, width: width, title: title })
        }
        return rows
    }

    function test_theTitleKeepsOneLineWhereTheBarHoldsIt(data) {
        serveDeck(4)
        const w = studyWindow()
        QVMotion.reduceMotion = true
        w.window.width = data.width
        const content = w.window.contentItem
        tryVerify(() => content.width === data.width)
        w.page.screen.startDeck(data.title, study.deck(4))
        tryCompare(w.page, "phase", "reviewing")
        const title = item(w.page, "studyTitle")
        compare(title.text, data.title)
        Settle.frame(content)
        compare(title.lineCount, 1, data.title + " on one line, " + title.width + " px wide")
        verify(title.contentWidth <= title.width, "the line within its width")
        w.page.screen.closeSession()
    }

    // A filter chip clicked before the session keeps the focus a click gave
    // it (no ring): on the summary, neither Space nor Return starts a session
    // over the cards just seen, and the summary stays as it is drawn.
    function test_aChipClickedBeforeTheSessionTakesNoKeyOnTheSummary_data() {
        return [{ tag: "Space", key: Qt.Key_Space }, { tag: "Return", key: Qt.Key_Return }]
    }

    function test_aChipClickedBeforeTheSessionTakesNoKeyOnTheSummary(data) {
        serveDeck(2)
        const w = studyWindow()
        QVMotion.reduceMotion = true
        const chip = item(w.page, "studyChip1")
        mouseClick(chip)
        tryCompare(w.page, "phase", "reviewing")
        waitForRendering(w.page)
        verify(chip.activeFocus && !chip.visualFocus, "the click gave the chip the focus, with no ring")
        keyClick(Qt.Key_Space)
        verify(w.page.store.revealed, "Space turns the card, not the chip")
        // The session ends (no grade is queued for the later tests).
        w.page.store.finish()
        tryCompare(w.page, "phase", "summary")
        tryCompare(w.page.detail, "opacity", 1)
        Settle.frame(w.window.contentItem)
        const before = grabImage(w.window.contentItem)
        keyClick(data.key)
        compare(w.page.phase, "summary", data.tag + " starts nothing")
        Settle.frame(w.window.contentItem)
        verify(grabImage(w.window.contentItem).equals(before), "the summary is drawn as it was")
        w.page.store.reset()
    }
}
