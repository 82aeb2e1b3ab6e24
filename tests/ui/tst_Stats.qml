import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The Progress dashboard on a stack, over the loopback fake service: every
// card drawn from the model, the card vault's level columns sharing its row,
// a coverage row opening its skill, the diagnosis pushed from its entry, and
// the page as the learner left it when a pushed screen is left.
TestCase {
    id: testCase

    name: "Stats"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            readonly property alias stack: stack

            width: 1100
            height: 900
            visible: true

            StackView {
                id: stack

                anchors.fill: parent
            }
        }
    }

    Component {
        id: pageComponent

        StatsPage {}
    }

    function show(size) {
        const window = createTemporaryObject(windowComponent, testCase, size || {})
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        const page = window.stack.push(pageComponent)
        tryVerify(() => !window.stack.busy && !page.stats.loading)
        return { window: window, page: page }
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    function shoot(page, name) {
        for (const theme of ["dark", "light"]) {
            QVColor.dark = theme === "dark"
            waitForRendering(page)
            grabImage(page).save(fakeService.artifactPath(name + "-" + theme + ".png"))
        }
    }

    function test_cards_data() {
        return [
            { tag: "activity", card: "activityChartCard", list: "activityBars", count: 14 },
            { tag: "heatmap", card: "heatmapCard", list: "heatCells", count: 84 },
            { tag: "forecast", card: "forecastCard", list: "forecastBars", count: 14 },
            { tag: "states", card: "stateBreakdownCard", list: "stateRows", count: 4 },
            { tag: "exams", card: "examSummaryCard", list: "examColumns", count: 0 }
        ]
    }

    function test_cards(data) {
        QVMotion.reduceMotion = true
        const shown = show()
        const card = item(shown.page, data.card)
        verify(card.visible)
        tryCompare(item(card, data.list), "count", data.count)
    }

    function test_emptyDashboardTexts() {
        QVMotion.reduceMotion = true
        const page = show().page
        compare(item(page, "statsTitle").text, "Overall learning progress")
        verify(!item(page, "reviewGroup").visible)
        verify(item(page, "noExams").visible)
        compare(item(page, "vaultSummary").text, "0/0 learned · 0 due")
        compare(item(page, "forecastSummary").text, "0 cards due in 2 weeks — peak day 0 cards")
        verify(!item(page, "weak-review").visible)
        shoot(page, "progress-overview")
    }

    function test_coverageRowOpensItsSkill() {
        QVMotion.reduceMotion = true
        const page = show().page
        Settle.click(testCase, item(page, "coverage-kanji"))
        compare(page.stats.selectedSkill, "kanji")
        tryCompare(item(page, "statsTitle"), "text", "Kanji analysis")
        verify(item(page, "reviewGroup").visible)
    }

    function cleanup() {
        study.clearVault()
        backToAnEmptyDeck()
        fakeService.clear()
    }

    SignalSpy {
        id: deckSpy

        target: testModel
        signalName: "dueQueueChanged"
    }

    Component {
        id: levelFollower

        // Loads the deck of each level chosen, as a dashboard does.
        StatsModel {
            app: testModel
        }
    }

    // Words learned at each of `levels` (none of them the level chosen at
    // first, N5), before the dashboard is shown, so that it shows them all
    // at once: the deck of each level, two words of that level, loaded in
    // turn as the level changes, and reviewed once.
    function learnAt(levels) {
        createTemporaryObject(levelFollower, testCase)
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        for (let i = 0; i < levels.length; ++i) {
            const words = study.vocabJson(2, 1 + 10 * i).replace(/"N5"/g, JSON.stringify(levels[i]))
            fakeService.answerJson("GET", "/api/v1/vocab/search", words)
            const loads = deckSpy.count
            testModel.selectedLevel = levels[i]
            tryVerify(() => deckSpy.count > loads && testModel.deckCount === 2, 5000, "the " + levels[i] + " deck")
            compare(study.reviewDeckHistory(1), 2, "the " + levels[i] + " words reviewed")
        }
    }

    // Back at N5 with an empty deck after a test that chose another level,
    // as the dashboard's tests start: the deck's cards count among the
    // figures. The dashboard or the level follower still there loads it;
    // nothing is checked here, after the test's own checks.
    function backToAnEmptyDeck() {
        if (testModel.selectedLevel === "N5" && testModel.deckCount === 0)
            return
        for (const kind of ["vocab", "kanji", "grammar"])
            fakeService.answerJson("GET", "/api/v1/" + kind + "/search", "[]")
        // A deck loaded at N5 goes by way of another level.
        if (testModel.selectedLevel === "N5") {
            testModel.selectedLevel = "N4"
            tryCompare(testModel, "deckCount", 0)
        }
        testModel.selectedLevel = "N5"
        for (let i = 0; i < 100 && testModel.deckCount > 0; ++i)
            wait(50)
    }

    // The centres, across the window, of what is drawn in the band of `row`
    // across its card: the runs of pixel columns between the card's paddings
    // that differ from the card's fill, split where the fill shows for longer
    // than the gap inside a level's text.
    function drawnCentres(window, row) {
        const shot = grabImage(window.contentItem)
        const lane = row.parent
        const r = lane.mapToItem(window.contentItem, 0, row.y, lane.width, row.height)
        const fill = shot.pixel(Math.round(r.x) - 6, Math.round(r.y + r.height / 2))
        const differs = c => Math.abs(c.r - fill.r) + Math.abs(c.g - fill.g) + Math.abs(c.b - fill.b) > 0.15
        const inked = x => {
            for (let y = Math.ceil(r.y); y < Math.floor(r.y + r.height); ++y) {
                if (differs(shot.pixel(x, y)))
                    return true
            }
            return false
        }
        const runs = []
        for (let x = Math.ceil(r.x); x < Math.floor(r.x + r.width); ++x) {
            if (!inked(x))
                continue
            const last = runs[runs.length - 1]
            if (last && x - last.end <= 5)
                last.end = x
            else
                runs.push({ start: x, end: x })
        }
        return runs.map(run => (run.start + run.end + 1) / 2)
    }

    // The card's level columns share its row equally, each centred in its
    // share: one level stands at the card's centre, three at a sixth, a half
    // and five sixths of the row (within the spacing between them).
    function test_levelColumnsShareTheirRow_data() {
        return [
            { tag: "one level", levels: ["N4"] },
            { tag: "three levels", levels: ["N4", "N3", "N2"] }
        ]
    }

    function test_levelColumnsShareTheirRow(data) {
        QVMotion.reduceMotion = true
        learnAt(data.levels)
        const shown = show()
        const card = item(shown.page, "stateBreakdownCard")
        const row = item(card, "learnedLevels")
        tryCompare(row, "count", data.levels.length)
        Settle.frame(card)
        const centres = drawnCentres(shown.window, row)
        // The row's width is the card's, inside its padding.
        const lane = row.parent.mapToItem(shown.window.contentItem, 0, 0, row.parent.width, 1)
        const middle = card.mapToItem(shown.window.contentItem, card.width / 2, 0).x
        const expected = data.levels.length === 1 ? [middle] : [1, 3, 5].map(k => lane.x + lane.width * k / 6)
        const within = data.levels.length === 1 ? 2 : row.spacing
        compare(centres.length, expected.length, "columns drawn at " + centres)
        for (let i = 0; i < expected.length; ++i)
            verify(Math.abs(centres[i] - expected[i]) <= within,
                   data.levels[i] + " drawn about " + centres[i] + ", not " + expected[i])
        shoot(shown.page, "progress-level-columns-" + data.levels.length)
    }

    // The text drawn on a button: its visible text item's.
    function drawnText(button) {
        const texts = []
        const walk = it => {
            if (!it.visible)
                return
            if (it instanceof Text)
                texts.push(it.text)
            for (let i = 0; i < it.children.length; ++i)
                walk(it.children[i])
        }
        walk(button)
        return texts.join(" ")
    }

    // A page pushed over Progress leads back with "‹ Back", named "Back".
    function verifyBack(button) {
        verify(button.visible)
        compare(drawnText(button), "‹ Back")
        compare(button.Accessible.name, "Back")
    }

    // Waits for the study page over the dashboard, checks its title, deck and
    // way back, then goes back: the dashboard drops the deck it held.
    function studyAndComeBack(shown, title, count) {
        const stack = shown.window.stack
        tryVerify(() => !stack.busy && stack.depth === 2)
        const pushed = stack.currentItem
        compare(pushed.objectName, "lessonStudyPage")
        compare(pushed.title, title)
        compare(pushed.deck.count, count)
        verify(shown.page.stats.holdsDeck)
        verifyBack(item(pushed, "lessonStudyBack"))
        Settle.click(testCase, item(pushed, "lessonStudyBack"))
        tryVerify(() => !stack.busy && stack.depth === 1)
        verify(!shown.page.stats.holdsDeck)
    }

    function test_weakReviewStudiesTheWeakItems() {
        QVMotion.reduceMotion = true
        study.forget(3)
        const shown = show()
        tryCompare(shown.page.stats, "weakCount", 3)
        const button = item(shown.page, "weak-review")
        Settle.click(testCase, button)
        studyAndComeBack(shown, "Weak items", 3)
    }

    // One forgotten card, due tomorrow: each count reads in the singular.
    function test_oneCardReadsInTheSingular() {
        QVMotion.reduceMotion = true
        study.forget(1)
        const page = show().page
        tryCompare(page.stats, "weakCount", 1)
        compare(item(page, "forecastSummary").text, "1 card due in 2 weeks — peak day 1 card")
        compare(item(page, "weakItemsCard").detail, "1 card")
        compare(item(page, "weak-review").text, "Review 1 weak item")
    }

    function test_reviewThisGroupStudiesTheKindFromTheDeck() {
        QVMotion.reduceMotion = true
        fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(4))
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        const shown = show()
        tryCompare(testModel, "deckCount", 4)
        shown.page.stats.selectSkill("vocab")
        Settle.click(testCase, item(shown.page, "reviewGroup"))
        studyAndComeBack(shown, "Review Vocabulary · N5", 4)
    }

    function test_diagnosticEntryPushesTheDiagnosis() {
        QVMotion.reduceMotion = true
        const shown = show()
        shown.page.stats.selectSkill("weak")
        Settle.click(testCase, item(shown.page, "stats-diagnostic"))
        tryVerify(() => !shown.window.stack.busy && shown.window.stack.depth === 2)
        compare(shown.window.stack.currentItem.objectName, "diagnosticPage")
        verifyBack(item(shown.window.stack.currentItem, "backButton"))
    }

    // Back from a screen pushed over it, the page stands where the learner
    // left it, with its skill, state chip and search: the overview after the
    // weak items' review and after the root diagnosis, the vocabulary page
    // after its weak items' review and after "Review this group". The button
    // is scrolled to the top of the view, or as near as the page goes.
    function test_backFromAPushedScreenThePageIsWhereItWas_data() {
        return [
            { tag: "overview, weak items", skill: "all", button: "weak-review", back: "lessonStudyBack" },
            { tag: "overview, root diagnosis", skill: "all", button: "stats-diagnostic", back: "backButton" },
            { tag: "vocabulary, weak items", skill: "vocab", button: "weak-review", back: "lessonStudyBack" },
            { tag: "vocabulary, its group", skill: "vocab", button: "reviewGroup", back: "lessonStudyBack" }
        ]
    }

    function test_backFromAPushedScreenThePageIsWhereItWas(data) {
        QVMotion.reduceMotion = true
        study.forget(3)
        if (data.button === "reviewGroup") {
            fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(4))
            fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
            fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        }
        const shown = show({ width: 1020, height: 600 })
        const page = shown.page
        const stack = shown.window.stack
        if (data.button === "reviewGroup")
            tryCompare(testModel, "deckCount", 4)
        tryCompare(page.stats, "weakCount", 3)
        if (data.skill !== "all") {
            page.stats.selectSkill(data.skill)
            tryVerify(() => !page.stats.loading)
            Settle.click(testCase, item(page, "chip-Relearn"))
            const search = item(page, "explorerSearch")
            search.forceActiveFocus()
            keyClick(Qt.Key_1)
            tryVerify(() => item(page, "explorerTitle").text.startsWith("VAULT ITEMS (1/"))
        }
        const flick = item(page, "statsScroll").contentItem
        const button = item(page, data.button)
        Settle.frame(page)
        const at = button.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.min(flick.contentHeight - flick.height, at - 16)
        const left = flick.contentY
        verify(left > 0, "scrolled to " + left)
        Settle.click(testCase, button)
        tryVerify(() => !stack.busy && stack.depth === 2)
        Settle.click(testCase, item(stack.currentItem, data.back))
        tryVerify(() => !stack.busy && stack.depth === 1 && !page.stats.loading)
        Settle.frame(page)
        compare(flick.contentY, left, "back where the learner left the page")
        compare(page.stats.selectedSkill, data.skill)
        if (data.skill !== "all") {
            verify(item(page, "chip-Relearn").checked)
            compare(item(page, "explorerSearch").text, "1")
        }
    }
}
