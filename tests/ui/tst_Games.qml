import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The games section over the real model, the loopback fake service, the
// recording speech engine and the test clock: the hub and its game
// identity, the lesson control, karuta's panels and tiles, kanji connect's
// counts and wrong look, the best score a new page reads, and the timed
// games' rounds, hearts, timer and end panels on the test clock.
TestCase {
    id: testCase

    name: "Games"
    when: windowShown

    readonly property string vocabPath: "/api/v1/vocab/search"
    readonly property string kanjiPath: "/api/v1/kanji/search"

    Component {
        id: windowComponent

        Window {
            readonly property alias page: page

            width: 1000
            height: 760
            visible: true

            GamesPage {
                id: page

                anchors.fill: parent
            }
        }
    }

    function init() {
        QVMotion.reduceMotion = true
        AppModel.selectedLevel = "N5"
        study.clearSpeech()
        fakeService.answerJson("GET", vocabPath, study.vocabJson(10))
        fakeService.answerJson("GET", kanjiPath, kanjiJson(4))
    }

    function kanjiJson(count) {
        const records = []
        for (let n = 0; n < count; ++n)
            records.push({ ch: "字" + n, level: "N5", on_readings: ["ジ" + n], kun_readings: [],
                           han_viet: ["tự " + n], meanings_vi: ["chữ"], meanings_en: [], radicals: [] })
        return JSON.stringify(records)
    }

    function make(properties = {}) {
        const window = createTemporaryObject(windowComponent, testCase, properties)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        return window
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    // The game screen once it is the given page and its game is in play.
    function gamePage(window, name) {
        tryVerify(() => window.page.detail.item !== null && window.page.detail.item.objectName === name)
        const page = window.page.detail.item
        tryVerify(() => page.game.panel === GameSession.Playing || page.game.panel === GameSession.Finished
                        || page.game.panel === GameSession.Failed)
        Settle.frame(page)
        return page
    }

    // Karuta's tile of the target ("nghĩa <n>" belongs to "v<n>").
    function targetTile(page) {
        Settle.frame(page)
        return item(page, "karuta-v" + page.game.prompt.split(" ")[1])
    }

    function otherTile(page) {
        Settle.frame(page)
        const target = "karuta-v" + page.game.prompt.split(" ")[1]
        for (let n = 1; n <= 40; ++n) {
            const tile = findChild(page, "karuta-v" + n)
            if (tile !== null && tile.visible && tile.objectName !== target)
                return tile
        }
        fail("no other tile")
    }

    function test_hubKeepsTheSameGameAndRestartsOnAnotherGameOrLevel() {
        const w = make()
        compare(item(w.page, "gamesCount").text, "4 games")
        verify(item(item(w.page, "Karuta"), "gameOpening").visible)
        verify(!item(item(w.page, "VocabRush"), "gameOpening").visible)
        compare(item(item(w.page, "ConjugationBattle"), "gameTitle").text, "ConjugationBattle")
        const first = gamePage(w, "karutaPage")
        compare(item(first, "game-lesson-picker").text, "Lesson")

        mouseClick(item(w.page, "Karuta"))
        compare(w.page.detail.item, first, "the same row keeps the game")
        mouseClick(item(w.page, "KanjiConnect"))
        gamePage(w, "kanjiConnectPage")
        verify(item(item(w.page, "KanjiConnect"), "gameOpening").visible)
        mouseClick(item(w.page, "Karuta"))
        const again = gamePage(w, "karutaPage")
        verify(again !== first, "a game chosen again starts anew")
        compare(again.game.round, 1)

        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons/3", study.lessonJson(3, 6))
        again.game.pickLesson(3)
        tryCompare(item(again, "game-lesson-picker"), "text", "Lesson 3")
        AppModel.selectedLevel = "N4"
        const fresh = gamePage(w, "karutaPage")
        verify(fresh !== again)
        compare(item(fresh, "game-lesson-picker").text, "Lesson")
        compare(fresh.game.lessonNo, 0)
    }

    function test_lessonControlPicksALessonAndGoesBack() {
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons", JSON.stringify([
            { lesson_no: 3, title: "Lesson 3", description_vi: "", vocab_count: 6, kanji_count: 0,
              grammar_count: 0, is_review_block: false }
        ]))
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons/3", study.lessonJson(3, 6))
        fakeService.answerJson("GET", "/api/v1/collocations", "[]")
        fakeService.answerJson("GET", "/api/v1/word-pairs", "[]")
        const w = make()
        const page = gamePage(w, "karutaPage")
        const control = item(page, "game-lesson-picker")
        const back = item(page, "game-lesson-back")
        verify(!back.visible)
        mouseClick(control)
        const sheet = item(page, "lessonPickerSheet")
        tryVerify(() => sheet.opened)
        const list = item(sheet.contentItem, "pickerList")
        tryVerify(() => list.visible && list.count === 1)
        Settle.frame(list)
        mouseClick(list.itemAtIndex(0))
        tryVerify(() => !sheet.visible)
        tryCompare(control, "text", "Lesson 3")
        verify(back.visible)
        compare(back.Accessible.name, "Back to level deck")
        // The lesson's words ("nghĩa 301" on) replace the level's.
        tryVerify(() => page.game.panel === GameSession.Playing && page.game.prompt.startsWith("nghĩa 30"))
        compare(page.game.board.rowCount(), 6)

        mouseClick(back)
        tryCompare(control, "text", "Lesson")
        verify(!back.visible)
        tryVerify(() => page.game.panel === GameSession.Playing && !page.game.prompt.startsWith("nghĩa 30"))
        verify(targetTile(page).visible)
    }

    function test_karutaPanelsFromDealingToTheEnd() {
        fakeService.hold("GET", vocabPath, study.vocabJson(4))
        const w = make()
        tryVerify(() => w.page.detail.item !== null)
        const page = w.page.detail.item
        tryVerify(() => item(page, "karuta-loading").visible)
        compare(page.game.panel, GameSession.Loading)
        tryVerify(() => fakeService.heldCount() >= 1)
        wait(200)
        compare(fakeService.heldCount(), 1)
        fakeService.answerJson("GET", vocabPath, "busy", 503)
        verify(fakeService.releaseNext())
        tryVerify(() => page.game.panel === GameSession.Playing)

        page.game.retry()
        const failure = item(page, "karuta-failure")
        tryVerify(() => failure.visible)
        compare(item(failure, "emptyStateTitle").text, "Couldn't load lesson set")
        verify(item(failure, "emptyStateText").text.startsWith("Error 503"), item(failure, "emptyStateText").text)
        compare(item(failure, "emptyStateAction").text, "Try again")

        fakeService.answerJson("GET", vocabPath, study.vocabJson(4))
        mouseClick(item(failure, "emptyStateAction"))
        tryVerify(() => page.game.panel === GameSession.Playing)
        compare(page.game.board.rowCount(), 4)
        const spoken = study.singles.length
        mouseClick(item(page, "karuta-hear"))
        compare(study.singles.length, spoken + 1)
        compare(study.singles[spoken], "ご" + page.game.prompt.split(" ")[1])

        mouseClick(targetTile(page))
        study.advance(600)
        const summary = item(page, "karuta-summary")
        tryVerify(() => summary.visible)
        compare(item(summary, "gameSummaryScore").text, "10")
        mouseClick(item(summary, "karuta-replay"))
        tryVerify(() => page.game.panel === GameSession.Playing)
        compare(page.game.round, 1)
        compare(page.game.score, 0)
    }

    function test_tileLooks_data() {
        return [
            { tag: "right", right: true, color: "matcha" },
            { tag: "wrong", right: false, color: "sakura" }
        ]
    }

    function test_tileLooks(data) {
        const w = make()
        const page = gamePage(w, "karutaPage")
        const grabbed = data.right ? targetTile(page) : otherTile(page)
        const bystander = data.right ? otherTile(page) : targetTile(page)
        compare(item(grabbed, "tileBorder").border.width, 1)
        compare(bystander.opacity, 1)
        mouseClick(grabbed)
        compare(String(item(grabbed, "tileBorder").border.color), String(QVColor[data.color]))
        compare(item(grabbed, "tileBorder").border.width, 2.5)
        compare(grabbed.opacity, 1)
        compare(bystander.opacity, 0.55)
        compare(item(bystander, "tileBorder").border.width, 1)
        verify(!bystander.enabled, "the table is locked during the pause")
        study.advance(600)
        tryVerify(() => page.game.round === 2)
    }

    function test_anImageAnswered404LeavesAnEmptySlot() {
        fakeService.answerJson("GET", vocabPath, JSON.stringify([1, 2, 3, 4].map(n => ({
            id: n, expression: "絵" + n, reading: "え" + n, gloss_vi: ["tranh " + n], gloss_en: [],
            levels: ["N5"], image_urls: n === 1 ? ["img/missing-" + n + ".png"] : []
        }))))
        ignoreWarning(new RegExp("Error transferring .*/img/missing-1\\.png"))
        const w = make()
        const page = gamePage(w, "karutaPage")
        const image = item(item(page, "karuta-v1"), "tileImage")
        verify(image.visible)
        compare(image.height, 44)
        tryVerify(() => image.status === Image.Error)
        verify(!item(item(page, "karuta-v2"), "tileImage").visible)
    }

    function test_kanjiConnectCountsAndTheWrongLook() {
        const w = make()
        mouseClick(item(w.page, "KanjiConnect"))
        const page = gamePage(w, "kanjiConnectPage")
        compare(item(page, "connect-left").text, "4 left")
        verify(!item(page, "connect-wrong").visible)
        const kanji = item(page, "connect-k0")
        const wrong = item(page, "connect-h1")
        mouseClick(kanji)
        compare(String(item(kanji, "tileBorder").border.color), String(QVColor.ochre))
        wrong.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(String(item(wrong, "tileBorder").border.color), String(QVColor.accent))
        compare(String(item(wrong, "tileText").color), String(QVColor.accent))
        compare(item(wrong, "tileText").text, "TỰ 1")
        compare(String(item(kanji, "tileBorder").border.color), String(QVColor.ochre))
        verify(item(page, "connect-wrong").visible)
        compare(item(page, "connect-wrong").text, "1 wrong")
        study.advance(400)
        compare(item(wrong, "tileBorder").border.width, 0)
        compare(item(kanji, "tileBorder").border.width, 0)

        mouseClick(item(page, "connect-k0"))
        mouseClick(item(page, "connect-h0"))
        compare(item(page, "connect-left").text, "3 left")
        compare(study.singles[study.singles.length - 1], "字0、ジ0")
    }

    function test_aNewPageReadsTheSavedBest() {
        let w = make()
        let page = gamePage(w, "karutaPage")
        mouseClick(targetTile(page))
        const best = page.game.best
        verify(best >= 10)
        w.destroy()
        wait(0)
        w = make()
        page = gamePage(w, "karutaPage")
        compare(item(page, "karuta-best").text, "Best " + best)
    }

    // The rush's option that answers the shown word ("語<n>" means "nghĩa <n>").
    function rushRow(page, right) {
        const answer = "nghĩa " + page.game.expression.slice(1)
        for (let n = 0; n < 4; ++n) {
            const row = item(page, "rush-opt" + n)
            if ((row.optionText === answer) === right)
                return row
        }
        fail("no such option")
    }

    function test_rushPlaysRoundsToTheEndAndShowsAFailure() {
        const w = make()
        gamePage(w, "karutaPage")
        fakeService.hold("GET", vocabPath, study.vocabJson(4))
        mouseClick(item(w.page, "VocabRush"))
        tryVerify(() => w.page.detail.item !== null && w.page.detail.item.objectName === "vocabRushPage")
        const page = w.page.detail.item
        tryVerify(() => item(page, "rush-loading").visible)
        compare(item(page, "rush-loadingText").text, "Preparing…")
        tryVerify(() => fakeService.heldCount() >= 1)
        verify(fakeService.releaseNext())
        tryVerify(() => page.game.panel === GameSession.Playing)
        compare(item(page, "rush-heart2").symbol, "heart.fill")
        compare(item(page, "rush-reading").text, "ご" + page.game.expression.slice(1))

        // Two right answers: 120, then 140 with the combo shown.
        let right = rushRow(page, true)
        Settle.click(testCase, right)
        compare(right.rowState, "pickedRight")
        compare(item(page, "rush-score").text, "120")
        verify(!item(page, "rush-combo").visible)
        compare(study.singles[study.singles.length - 1], "ご" + page.game.expression.slice(1))
        study.advance(900)
        tryVerify(() => !page.game.resolved)
        Settle.click(testCase, rushRow(page, true))
        compare(item(page, "rush-combo").text, "x2")
        verify(item(page, "rush-combo").visible)
        study.advance(900)

        // A timeout on the test clock: forty ticks.
        tryVerify(() => !page.game.resolved)
        for (let n = 0; n < 39; ++n)
            study.advance(100)
        verify(!page.game.resolved)
        compare(item(page, "rush-timer").colourName, "accent")
        study.advance(100)
        tryVerify(() => page.game.resolved)
        compare(rushRow(page, true).rowState, "correct")
        compare(rushRow(page, false).rowState, "missed")
        compare(item(page, "rush-heart2").symbol, "heart")
        verify(!item(page, "rush-combo").visible)
        study.advance(900)

        // A wrong answer on the last round, then the end panel.
        tryVerify(() => !page.game.resolved)
        Settle.click(testCase, rushRow(page, false))
        study.advance(900)
        const summary = item(page, "rush-summary")
        tryVerify(() => summary.visible)
        compare(summary.heading, "終了")
        compare(item(summary, "gameSummaryScore").text, "260")
        compare(item(summary, "gameSummaryLine").text, "points — best 260")

        // A failed search: its text in place of the score, and "Play again" retries.
        fakeService.answerJson("GET", vocabPath, "boom", 500)
        mouseClick(item(summary, "rush-replay"))
        tryVerify(() => page.game.panel === GameSession.Failed)
        verify(summary.visible)
        verify(!item(summary, "gameSummaryScore").visible)
        verify(item(summary, "gameSummaryLine").text.startsWith("Error 500"), item(summary, "gameSummaryLine").text)
        compare(item(summary, "rush-replay").text, "Play again")
        fakeService.answerJson("GET", vocabPath, study.vocabJson(6))
        mouseClick(item(summary, "rush-replay"))
        tryVerify(() => page.game.panel === GameSession.Playing)
        compare(item(page, "rush-score").text, "0")
        QVColor.dark = true
        shoot(w, "games-rush-dark.png")
        QVColor.dark = false
        shoot(w, "games-rush-light.png")
    }

    // Every round starts with the focus on its first answer, which Space,
    // Return or Enter picks; the focus shows its ring after an answer by keys
    // and not after one by the pointer.
    function test_rushRoundsStartOnTheirFirstAnswer() {
        const w = make()
        gamePage(w, "karutaPage")
        fakeService.answerJson("GET", vocabPath, study.vocabJson(6))
        mouseClick(item(w.page, "VocabRush"))
        const page = gamePage(w, "vocabRushPage")
        compare(page.game.panel, GameSession.Playing)
        const answers = [Qt.Key_Space, Qt.Key_Return, "pointer", Qt.Key_Enter]
        for (let round = 0; round < answers.length; ++round) {
            const first = item(page, "rush-opt0")
            // A round that repeats the last one's options keeps its rows, and
            // the first one takes the focus back before its ring is set.
            const ring = round === 1 || round === 2
            tryVerify(() => w.activeFocusItem === first, 5000, "round " + round + " starts on its first answer")
            tryVerify(() => first.visualFocus === ring, 1000, "the ring in round " + round)
            if (answers[round] === "pointer")
                Settle.click(testCase, rushRow(page, true))
            else
                keyClick(answers[round], answers[round] === Qt.Key_Enter ? Qt.KeypadModifier : Qt.NoModifier)
            verify(page.game.resolved, "round " + round + " answered")
            study.advance(900)
            tryVerify(() => !page.game.resolved || page.game.panel !== GameSession.Playing)
        }
    }

    Component {
        id: rowsWindowComponent

        Window {
            readonly property alias rows: rows

            width: 400
            height: 300
            visible: true

            AnswerRows {
                id: rows

                width: parent.width
                prefix: "row"
            }
        }
    }

    // A round whose options equal the last round's keeps its rows: the first
    // one still takes the ring by how the last answer came.
    function test_aRepeatedRoundRingsByTheLastAnswer() {
        const w = createTemporaryObject(rowsWindowComponent, testCase)
        w.requestActivate()
        tryVerify(() => w.active)
        w.rows.options = ["あ", "い", "う"]
        const first = item(w.rows, "row0")
        tryVerify(() => first.activeFocus)
        verify(!first.visualFocus)
        w.rows.answeredByKeys = true
        w.rows.options = ["あ", "い", "う"]
        compare(item(w.rows, "row0"), first, "the same row")
        tryVerify(() => first.visualFocus, 1000, "rung after an answer by keys")
        w.rows.answeredByKeys = false
        w.rows.options = ["あ", "い", "う"]
        tryVerify(() => first.activeFocus && !first.visualFocus, 1000, "no ring after one by the pointer")
    }

    // One kana verb: every round asks it, and its forms are known.
    readonly property string oneVerbJson: JSON.stringify([
        { id: 1, expression: "たべる", reading: "たべる", pos: ["v1"], gloss_vi: ["ăn"], gloss_en: [], levels: ["N5"] }
    ])
    readonly property var taberuForms: ({
        "TE FORM": "たべて", "TA FORM": "たべた", "NAI FORM": "たべない", "NAKATTA FORM": "たべなかった",
        "POTENTIAL FORM": "たべられる", "VOLITIONAL FORM": "たべよう", "PASSIVE FORM": "たべられる",
        "CAUSATIVE FORM": "たべさせる", "CONDITIONAL FORM": "たべれば", "TARA FORM": "たべたら"
    })

    // The battle's row that answers the asked form (or, `right` false, one that does not).
    function battleRow(page, right) {
        const asked = item(page, "battle-prompt").text.replace("CONJUGATE AS: ", "")
        const answer = taberuForms[asked]
        verify(answer !== undefined, asked)
        for (let n = 0; n < 4; ++n) {
            const row = item(page, "battle-opt" + n)
            if ((row.optionText === answer) === right)
                return row
        }
        fail("no such option for " + asked)
    }

    function test_battleFightsToVictoryThenToDefeat() {
        const w = make()
        gamePage(w, "karutaPage")
        fakeService.hold("GET", vocabPath, oneVerbJson)
        mouseClick(item(w.page, "ConjugationBattle"))
        tryVerify(() => w.page.detail.item !== null && w.page.detail.item.objectName === "conjugationBattlePage")
        const page = w.page.detail.item
        tryVerify(() => item(page, "battle-loading").visible)
        compare(item(page, "battle-loadingText").text, "Summoning verb…")
        tryVerify(() => fakeService.heldCount() >= 1)
        fakeService.answerJson("GET", vocabPath, oneVerbJson)
        verify(fakeService.releaseNext())
        tryVerify(() => page.game.panel === GameSession.Playing)
        verify(item(page, "hp-You").visible)
        verify(item(page, "hp-Boss").visible)
        compare(item(page, "battle-expression").text, "たべる")
        verify(!item(page, "battle-reading").visible, "no reading line for a kana verb")
        compare(item(page, "battle-group").text, "Group 2 verbs (ichidan)")
        compare(item(page, "battle-meaning").text, "ăn")

        // Four right answers defeat the boss.
        for (let n = 0; n < 4; ++n) {
            tryVerify(() => !page.game.resolved)
            verify(!item(page, "battle-hint").visible)
            const row = battleRow(page, true)
            Settle.click(testCase, row)
            compare(row.rowState, "pickedRight")
            if (n === 0) {
                QVColor.dark = true
                shoot(w, "games-battle-dark.png")
                QVColor.dark = false
            }
            verify(item(page, "battle-hint").visible)
            verify(item(page, "battle-hintText").text.length > 0)
            compare(item(page, "battle-combo").visible, n >= 1)
            study.advance(1000)
        }
        const summary = item(page, "battle-summary")
        tryVerify(() => summary.visible)
        compare(summary.heading, "勝利")
        compare(item(summary, "gameSummaryScore").text, "600")
        compare(item(summary, "gameSummaryLine").text, "points — best 600")
        compare(item(summary, "battle-replay").text, "Keep going")

        // A new battle: the first round times out on the test clock, then four misses.
        mouseClick(item(summary, "battle-replay"))
        tryVerify(() => page.game.panel === GameSession.Playing)
        compare(page.game.playerHp, 100)
        for (let n = 0; n < 69; ++n)
            study.advance(100)
        verify(!page.game.resolved)
        study.advance(100)
        tryVerify(() => page.game.resolved)
        compare(battleRow(page, true).rowState, "correct")
        verify(item(page, "battle-hint").visible)
        study.advance(1000)
        for (let n = 0; n < 4; ++n) {
            tryVerify(() => !page.game.resolved)
            Settle.click(testCase, battleRow(page, false))
            study.advance(1000)
        }
        tryVerify(() => summary.visible)
        compare(summary.heading, "敗北")
        compare(item(summary, "gameSummaryScore").text, "0")
        compare(item(summary, "gameSummaryLine").text, "points — best 600")
    }

    // In the pane of the smallest window the hint shown after an answer is
    // in view (the battle scrolls to it), and the next round starts at the top.
    function test_battleHintInTheSmallestWindow() {
        const w = make({ width: 785, height: 600 })
        gamePage(w, "karutaPage")
        fakeService.answerJson("GET", vocabPath, oneVerbJson)
        mouseClick(item(w.page, "ConjugationBattle"))
        tryVerify(() => w.page.detail.item !== null && w.page.detail.item.objectName === "conjugationBattlePage")
        const page = w.page.detail.item
        tryVerify(() => page.game.panel === GameSession.Playing)
        Settle.click(testCase, battleRow(page, true))
        const hint = item(page, "battle-hintText")
        Settle.frame(page)
        const r = hint.mapToItem(null, 0, 0, hint.width, hint.height)
        verify(r.y >= 0 && r.y + r.height <= w.height, "the hint lies at " + r.y + "-" + (r.y + r.height))
        const scroll = item(page, "battle-scroll")
        verify(scroll.contentY > 0, "scrolled to the hint")
        study.advance(1000)
        tryVerify(() => !page.game.resolved)
        Settle.frame(page)
        compare(scroll.contentY, 0)
    }

    function shoot(window, name) {
        Settle.frame(window.contentItem)
        grabImage(window.contentItem).save(fakeService.artifactPath(name))
    }

    function test_screenshots() {
        const w = make()
        const karuta = gamePage(w, "karutaPage")
        QVColor.dark = true
        mouseClick(targetTile(karuta))
        shoot(w, "games-karuta-dark.png")
        mouseClick(item(w.page, "KanjiConnect"))
        const connect = gamePage(w, "kanjiConnectPage")
        mouseClick(item(connect, "connect-k0"))
        mouseClick(item(connect, "connect-h1"))
        shoot(w, "games-connect-dark.png")
        QVColor.dark = false
        shoot(w, "games-connect-light.png")
    }
}
