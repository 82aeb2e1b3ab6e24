import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "contrast.js" as Contrast
import "settle.js" as Settle

// The Progress dashboard's pages, sidebar, goal stepper, item explorer and
// friends card, signed out, over the loopback fake service.
TestCase {
    id: testCase

    name: "StatsPages"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            readonly property alias stack: stack

            width: 1200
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

    Component {
        id: heldCardComponent

        Item {
            readonly property alias card: card

            DashboardCard {
                id: card

                title: "Weak items of the level"
                detail: "12 of 345 cards"
                accessories: Rectangle {
                    implicitWidth: 30
                    implicitHeight: 20
                }

                Text {
                    text: "Body"
                }
            }
        }
    }

    function show(size) {
        QVMotion.reduceMotion = true
        const window = createTemporaryObject(windowComponent, testCase, size || {})
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        const page = window.stack.push(pageComponent)
        tryVerify(() => !window.stack.busy && !page.stats.loading)
        return page
    }

    // Opens a skill's page and waits for its figures, which are counted anew.
    function chooseSkill(page, skill) {
        Settle.click(testCase, item(page, "category-" + skill))
        tryVerify(() => !page.stats.loading)
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    function cleanup() {
        study.clearVault()
        study.clearSpeech()
        study.setDailyGoal(20)
        fakeService.clear()
    }

    function test_overviewRowsInOrderWithTheFriendsCardSignedOut() {
        const page = show()
        const overview = item(page, "overviewDashboard")
        const names = ["overviewKpi", "overviewActivityRow", "overviewCoverageRow", "overviewWeakRow", "overviewSocial"]
        let last = -1
        for (const name of names) {
            const row = item(overview, name)
            verify(row.visible, name)
            verify(row.y > last, name + " below the row before it")
            last = row.y
        }
        compare(item(overview, "overviewKpi-0").figure.subtext, "Today 0/20 cards")
        compare(item(item(overview, "overviewKpi-2"), "kpiValue").text, "0%")
        compare(item(item(overview, "overviewKpi-2"), "kpiUnit").text, "Stable")
        const social = item(overview, "socialCard")
        verify(social.visible)
        verify(item(social, "emptyBoard").visible)
        verify(!item(social, "friendCode").visible)
    }

    // The page's title bar reads "Progress" over the sidebar and the pages,
    // drawn whole on one line in the pane of the smallest window.
    function test_theTitleBarReadsProgress() {
        const page = show({ width: 785, height: 600 })
        const bar = item(page, "statsTitleBar")
        const title = item(bar, "pageTitleText")
        compare(title.text, "Progress")
        Settle.frame(page)
        verify(!title.truncated)
        compare(title.lineCount, 1)
        const line = title.mapToItem(page, 0, 0, title.contentWidth, title.contentHeight)
        verify(line.y >= 0, "the title in the page")
        for (const name of ["statsSidebar", "statsScroll"])
            verify(item(page, name).mapToItem(page, 0, 0).y >= bar.height, name + " under the bar")
        const ink = Contrast.count(grabImage(page), line, QVColor.ink)
        verify(ink > 50, "the title is drawn in ink (" + ink + " pixels)")
    }

    function test_sidebarOpensOnFourteenDaysAndTheOverview() {
        const page = show()
        verify(item(page, "range-14").checked)
        verify(!item(page, "range-7").checked)
        verify(item(page, "category-all").checked)
        compare(item(item(page, "range-84"), "rangeCards").text, "0 cards")
        Settle.click(testCase, item(page, "range-30"))
        compare(page.stats.days.periodDays, 30)
        tryVerify(() => item(page, "range-30").checked)
        verify(item(page, "category-all").checked, "the skills stay as they are")
    }

    function test_goalStepperSavesOnlyTheLearnersSteps() {
        study.setDailyGoal(7)
        const page = show()
        const stepper = item(page, "goalStepper")
        compare(stepper.value, 7)
        compare(item(page, "goalText").text, "Goal: 7 cards/day")
        compare(study.storedDailyGoal(), 7, "a goal off the grid is not rewritten by being shown")
        stepper.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(study.storedDailyGoal(), 12)
        tryCompare(item(page, "goalText"), "text", "Goal: 12 cards/day")
        study.setDailyGoal(20)
        tryCompare(stepper, "value", 20)
        keyClick(Qt.Key_Down)
        compare(study.storedDailyGoal(), 15)
    }

    // The cards of a row are as tall as its tallest card (one of them at
    // least stretched), on the overview, on a skill page after it and on the
    // overview again.
    function test_theCardsOfARowShareTheTallestHeight() {
        study.forget(3)
        const page = show()
        const slot = item(page, "statsPageSlot")
        const checkRow = name => {
            const row = item(slot, name)
            const cards = []
            for (let i = 0; i < row.children.length; ++i) {
                if (row.children[i].visible)
                    cards.push(row.children[i])
            }
            verify(cards.length >= 2, name)
            const tallest = Math.max(...cards.map(card => card.implicitHeight))
            tryVerify(() => cards.every(card => card.height === tallest), 2000, name + " shares " + tallest + ": " + cards.map(card => card.height))
            verify(cards.some(card => card.implicitHeight < tallest), name + " has a shorter card")
        }
        const open = (skill, pageName) => {
            chooseSkill(page, skill)
            tryVerify(() => findChild(slot, pageName) !== null && findChild(slot, pageName).visible)
        }
        for (let round = 0; round < 2; ++round) {
            checkRow("overviewActivityRow")
            checkRow("overviewCoverageRow")
            open("vocab", "skillDashboard")
            checkRow("skillCardsRow")
            open("all", "overviewDashboard")
        }
    }

    // Figures that change twice before a frame is drawn (a refresh, then the
    // overview chosen again at once) leave the key figures side by side and
    // the skills one under another, at the width the page has in the
    // smallest window.
    function test_figuresChangedTwiceBeforeAFrameStayLaidOut() {
        study.forget(4)
        const page = show({ width: 785, height: 600 })
        page.stats.selectSkill("all")
        Settle.frame(page)
        const xs = [0, 1, 2, 3].map(i => item(page, "overviewKpi-" + i).x)
        compare(new Set(xs).size, 4, "the key figures at " + xs)
        const skills = ["all", "vocab", "kanji", "grammar", "weak", "exam", "social"]
        const ys = skills.map(key => item(page, "category-" + key).y)
        compare(new Set(ys).size, 7, "the skills at " + ys)
    }

    // The forecast's day labels in a narrow card: today's "nay" and every
    // other day that fits, none touching its neighbour; in a wide one, all.
    function test_forecastLabelsThinOutToFitTheirColumns_data() {
        return [
            { tag: "smallest window", width: 785, height: 600, all: false },
            { tag: "wide", width: 1400, height: 900, all: true }
        ]
    }

    function test_forecastLabelsThinOutToFitTheirColumns(data) {
        const page = show({ width: data.width, height: data.height })
        const bars = item(page, "forecastBars")
        Settle.frame(page)
        const labels = []
        const collect = it => {
            for (let i = 0; i < it.children.length; ++i) {
                const child = it.children[i]
                if (child.text !== undefined && child.visible && /^(nay|\d\d)$/.test(child.text))
                    labels.push({ text: child.text, x: child.mapToItem(bars, 0, 0).x, width: child.width })
                collect(child)
            }
        }
        collect(bars)
        labels.sort((a, b) => a.x - b.x)
        compare(labels[0].text, "nay")
        compare(labels.length === 14, data.all, labels.length + " labels")
        verify(labels.length >= 2)
        for (let i = 1; i < labels.length; ++i)
            verify(labels[i - 1].x + labels[i - 1].width < labels[i].x, labels[i - 1].text + " clear of " + labels[i].text)
    }

    // The twelve weeks' chart in the pane of the smallest window: the 84
    // columns would be too narrow with their usual gap, so the gap narrows
    // and every day's bar is drawn, in the card's own colour nowhere.
    function test_everyDaysBarIsDrawnOverTwelveWeeks() {
        const page = show({ width: 785, height: 600 })
        Settle.click(testCase, item(page, "range-84"))
        const bars = item(page, "activityBars")
        tryCompare(bars, "count", 84)
        Settle.frame(page)
        const shot = grabImage(page)
        const card = item(page, "activityChartCard")
        const blank = bars.mapToItem(page, bars.width / 2, 2)
        const fill = shot.pixel(Math.floor(blank.x), Math.floor(blank.y))
        verify(Contrast.near(fill, QVColor.surface), "the card's fill " + fill + " over the bars")
        const columns = []
        for (let i = 0; i < bars.children.length; ++i) {
            if (bars.children[i].day !== undefined)
                columns.push(bars.children[i])
        }
        compare(columns.length, 84)
        const missing = []
        for (const column of columns) {
            const bar = column.children[0]
            const at = bar.mapToItem(page, bar.width / 2, bar.height / 2)
            if (Contrast.near(shot.pixel(Math.floor(at.x), Math.floor(at.y)), fill))
                missing.push(column.index)
        }
        compare(missing.length, 0, "no bar drawn for the columns " + missing)
    }

    // A stored goal above the stepper's range is the goal text's one figure:
    // the stepper shows only its two buttons, and a step lands in its range.
    function test_goalStepperShowsOnlyItsButtons() {
        study.setDailyGoal(250)
        const page = show()
        const stepper = item(page, "goalStepper")
        compare(item(page, "goalText").text, "Goal: 250 cards/day")
        const shown = []
        const collect = it => {
            for (let i = 0; i < it.children.length; ++i) {
                const child = it.children[i]
                if (!child.visible)
                    continue
                if (child.text !== undefined)
                    shown.push(child.text)
                collect(child)
            }
        }
        collect(stepper)
        compare(shown.sort(), ["+", "−"])
        compare(study.storedDailyGoal(), 250)
        stepper.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(study.storedDailyGoal(), 95)
        tryCompare(item(page, "goalText"), "text", "Goal: 95 cards/day")
    }

    // A card hidden with its page (a screen pushed over it) keeps its
    // height, its figure and accessories where they were: beside the title,
    // under it, or all on one line with the title wrapped.
    function test_aHiddenCardKeepsItsHeight_data() {
        return [
            { tag: "title wrapped", width: 100 },
            { tag: "figure under the title", width: 250 },
            { tag: "accessories under the title", width: 300 }
        ]
    }

    function test_aHiddenCardKeepsItsHeight(data) {
        const holder = createTemporaryObject(heldCardComponent, testCase)
        const window = createTemporaryObject(windowComponent, testCase)
        holder.parent = window.contentItem
        holder.card.width = data.width
        Settle.frame(holder.card)
        const shown = holder.card.implicitHeight
        holder.visible = false
        Settle.frame(window.contentItem)
        compare(holder.card.implicitHeight, shown)
        holder.visible = true
        Settle.frame(holder.card)
        compare(holder.card.implicitHeight, shown)
    }

    // Another skill's page opens at its header, however far the last one
    // was scrolled.
    function test_aSkillsPageOpensAtItsTop() {
        study.forget(3)
        const page = show()
        const flick = item(page, "statsScroll").contentItem
        tryVerify(() => flick.contentHeight > flick.height + 50)
        flick.contentY = flick.contentHeight - flick.height
        chooseSkill(page, "kanji")
        tryCompare(item(page, "statsTitle"), "text", "Kanji analysis")
        compare(flick.contentY, 0)
    }

    function test_eachSkillOpensItsPage_data() {
        return [
            { tag: "vocab", page: "skillDashboard", title: "Vocabulary analysis" },
            { tag: "kanji", page: "skillDashboard", title: "Kanji analysis" },
            { tag: "grammar", page: "skillDashboard", title: "Grammar analysis" },
            { tag: "weak", page: "weakDashboard", title: "Weak items & gap analysis" },
            { tag: "exam", page: "examDashboard", title: "JLPT exam report" },
            { tag: "social", page: "socialCard", title: "Leaderboard & friend challenges" },
            { tag: "all", page: "overviewDashboard", title: "Overall learning progress" }
        ]
    }

    function test_eachSkillOpensItsPage(data) {
        const page = show()
        page.stats.selectSkill(data.tag === "all" ? "exam" : "all")
        chooseSkill(page, data.tag)
        compare(page.stats.selectedSkill, data.tag)
        tryCompare(item(page, "statsTitle"), "text", data.title)
        const slot = item(page, "statsPageSlot")
        tryVerify(() => findChild(slot, data.page) !== null && findChild(slot, data.page).visible)
        verify(item(page, "category-" + data.tag).checked)
        if (data.tag === "exam") {
            verify(item(slot, "noExamHistory").visible)
            compare(item(slot, "examKpi-1").figure.title, "N5 record")
        }
    }

    function test_stateChipsStaySelectedAndAllClears() {
        study.forget(3)
        const page = show()
        chooseSkill(page, "vocab")
        const explorer = item(page, "itemExplorer")
        tryCompare(item(explorer, "explorerTitle"), "text", "VAULT ITEMS (3/3)")
        const forgotten = item(explorer, "chip-Relearn")
        Settle.click(testCase, forgotten)
        Settle.click(testCase, forgotten)
        compare(page.stats.skillStateFilter, 2)
        verify(forgotten.checked)
        compare(item(explorer, "explorerTitle").text, "VAULT ITEMS (3/3)")
        Settle.click(testCase, item(explorer, "chip-New"))
        compare(item(explorer, "explorerTitle").text, "VAULT ITEMS (0/3)")
        Settle.click(testCase, item(explorer, "chip-Learning"))
        compare(item(explorer, "explorerTitle").text, "VAULT ITEMS (0/3)")
        verify(item(explorer, "explorerEmpty").visible)
        Settle.click(testCase, item(explorer, "chip-All"))
        compare(page.stats.skillStateFilter, -1)
        verify(item(explorer, "chip-All").checked)
        compare(item(explorer, "explorerTitle").text, "VAULT ITEMS (3/3)")
    }

    function test_aSkillSwitchEmptiesTheSearch() {
        study.forget(2)
        const page = show()
        chooseSkill(page, "vocab")
        const search = item(item(page, "itemExplorer"), "explorerSearch")
        search.forceActiveFocus()
        keyClick(Qt.Key_X)
        compare(page.stats.skillSearch, "x")
        compare(item(item(page, "itemExplorer"), "explorerTitle").text, "VAULT ITEMS (0/2)")
        chooseSkill(page, "kanji")
        compare(page.stats.skillSearch, "")
        const again = item(item(page, "itemExplorer"), "explorerSearch")
        compare(again.text, "")
    }

    function test_theSpeakButtonSaysTheTermWithoutAReading() {
        study.forget(1, false)
        const page = show()
        chooseSkill(page, "vocab")
        const explorer = item(page, "itemExplorer")
        tryCompare(item(explorer, "explorerTitle"), "text", "VAULT ITEMS (1/1)")
        const row = item(explorer, "explorerRow-1")
        compare(item(row, "rowStatus").text, "1/3 wrong")
        Settle.click(testCase, item(row, "rowSpeak"))
        compare(study.singles[study.singles.length - 1], "語1")
    }

    function test_kanjiShowAsTilesAndChipsTakeKeys() {
        study.forgetKanji(5)
        const page = show()
        chooseSkill(page, "kanji")
        const explorer = item(page, "itemExplorer")
        const tiles = item(explorer, "explorerTiles")
        tryCompare(tiles, "count", 5)
        verify(tiles.visible)
        compare(item(explorer, "explorerRows").count, 0)
        const tile = item(tiles, "tile-k1")
        compare(item(tile, "tileFooter").text, "Reviewed 3×")
        const due = item(explorer, "chip-Due")
        due.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(page.stats.skillStateFilter, 99)
        tryCompare(tiles, "count", 0)
        verify(item(explorer, "explorerEmpty").visible)
    }

    function test_addFriendByKeysSignedOutAsksForAValidCode() {
        const page = show()
        const social = item(page, "socialCard")
        const field = item(social, "friendCodeInput")
        field.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(page.stats.friends.friendCodeInput, "ab")
        keyClick(Qt.Key_Tab)
        verify(item(social, "addFriend").activeFocus)
        keyClick(Qt.Key_Space)
        compare(item(social, "socialMessage").text, "Enter a valid 6-character invite code.")
        compare(fakeService.bodies("/api/v1/friends/accept").length, 0)
    }
}
