import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The rapid review's transport, options, empty and finish views and its deck
// column, over the runner's model, clock and speech: a deck of three words
// handed in, or the level deck the fake service serves.
TestCase {
    id: testCase

    name: "RapidDeck"
    when: windowShown

    Component {
        id: presetComponent

        Window {
            id: presetWindow

            property alias page: page
            property int words: 3

            width: 1000
            height: 760
            visible: true

            RapidReviewPage {
                id: page

                anchors.fill: parent
                presetCards: study.deck(presetWindow.words)
                hasPresetCards: true
                presetTitle: "Handed in"
            }
        }
    }

    Component {
        id: levelComponent

        Window {
            property alias page: page

            width: 1000
            height: 760
            visible: true

            RapidReviewPage {
                id: page

                anchors.fill: parent
            }
        }
    }

    function init() {
        QVMotion.reduceMotion = true
        study.clearSpeech()
        study.clearSaved()
    }

    function open(component, properties) {
        const window = createTemporaryObject(component, testCase, properties ?? {})
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        tryVerify(() => !window.page.session.loading)
        return window
    }

    // The level deck of six words and two kanji, loaded anew by a change of level.
    function openLevelDeck() {
        fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(6))
        fakeService.answerJson("GET", "/api/v1/kanji/search", JSON.stringify([
            { ch: "日", level: "N5", on_readings: ["ニチ"], kun_readings: ["ひ"], han_viet: ["nhật"],
              meanings_vi: ["ngày"], meanings_en: [], radicals: [] },
            { ch: "月", level: "N5", on_readings: ["ゲツ"], kun_readings: ["つき"], han_viet: ["nguyệt"],
              meanings_vi: ["tháng"], meanings_en: [], radicals: [] }]))
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        // N4 has no cards: the deck counted below is N5's, once its load has ended.
        fakeService.answerWhere("GET", "/api/v1/vocab/search", "level", "N4", "[]")
        fakeService.answerWhere("GET", "/api/v1/kanji/search", "level", "N4", "[]")
        AppModel.selectedLevel = "N4"
        const window = open(levelComponent)
        AppModel.selectedLevel = "N5"
        tryVerify(() => window.page.session.count === 6 && AppModel.deckCount === 8)
        return window
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    function click(window, name) {
        Settle.click(testCase, item(window.page, name))
    }

    function test_transport() {
        const window = open(presetComponent)
        const s = window.page.session
        const previous = item(window.page, "rapid-previous")
        verify(!previous.enabled, "nothing before the first card")
        click(window, "rapid-next")
        compare(s.index, 1)
        verify(previous.enabled)

        const play = item(window.page, "rapid-play")
        compare(play.Accessible.name, "Pause")
        // The ticker counts the clock's steps from its last reading.
        tryVerify(() => {
            study.advance(50)
            return s.elapsed > 0
        })
        const stops = study.stops
        click(window, "rapid-play")
        verify(!s.playing)
        compare(study.stops, stops + 1, "Pause silences")
        compare(play.Accessible.name, "Continue")
        const spent = s.elapsed
        study.advance(2000)
        wait(120)
        compare(s.elapsed, spent, "a paused card keeps its time")

        const spoken = study.singles.length
        click(window, "rapid-play")
        verify(s.playing)
        compare(s.elapsed, 0, "Continue starts the card's time again")
        verify(!s.revealed)
        compare(study.singles.length, spoken + 1)
        compare(study.singles[spoken], "ご2")
    }

    function test_paceAndMute() {
        const window = open(presetComponent)
        const s = window.page.session
        const ring = item(window.page, "rapidTimeRing")
        compare(item(window.page, "rapid-pace-3.5s").selected, true)
        tryVerify(() => {
            study.advance(50)
            return s.elapsed >= 1.2
        }, 5000)
        verify(ring.fraction < 1)
        click(window, "rapid-pace-1s")
        compare(s.interval, 1)
        compare(ring.fraction, 1, "a pace below the time spent fills the ring")
        verify(item(window.page, "rapid-pace-1s").selected)
        verify(!item(window.page, "rapid-pace-3.5s").selected)
        // A pace that is none of the chips' selects none (the comparison is exact).
        s.choosePace(3.5000001)
        for (const pace of s.paces)
            verify(!item(window.page, "rapid-pace-" + s.speedLabel(pace)).selected, pace)
        click(window, "rapid-pace-3.5s")

        // Muting silences at once; unmuting while running speaks the card again.
        let stops = study.stops
        click(window, "rapid-mute")
        verify(s.muted)
        compare(study.stops, stops + 1)
        compare(item(window.page, "rapid-mute").text, "Unmute")
        let spoken = study.singles.length
        click(window, "rapid-mute")
        verify(!s.muted)
        compare(study.singles.length, spoken + 1)
        // Paused, unmuting says nothing.
        click(window, "rapid-play")
        click(window, "rapid-mute")
        spoken = study.singles.length
        click(window, "rapid-mute")
        verify(!s.muted)
        compare(study.singles.length, spoken)

        // Loop and auto-reveal.
        click(window, "rapid-loop")
        verify(!s.loop)
        click(window, "rapid-autoflip")
        verify(!s.autoFlip)
    }

    function test_emptyAndFinishTexts() {
        const empty = open(presetComponent, { words: 0 })
        const text = item(item(empty.page, "rapidEmptyView"), "emptyStateText")
        verify(text.visible)
        compare(item(empty.page, "emptyStateTitle").text, "No cards")
        compare(text.text, "Filter Vocabulary has no cards in the " + AppModel.selectedLevel + " deck.")
        empty.destroy()

        const window = open(presetComponent)
        const s = window.page.session
        click(window, "rapid-loop")
        s.jumpTo(2)
        click(window, "rapid-next")
        verify(s.finished)
        tryVerify(() => item(window.page, "rapidFinishView").visible)
        verify(!window.page.column.visible)
        compare(item(window.page, "rapidFinishCount").text, "Swiped through all 3 cards")
        verify(!item(window.page, "rapidFinishMarked").visible, "no marks, no bookmark line")

        click(window, "rapid-swipe-again")
        verify(!s.finished)
        compare(s.index, 0)
        verify(s.playing)
        // The hidden button hands the keys back to the run.
        tryVerify(() => window.page.column.activeFocus)
        keyClick(Qt.Key_Space)
        verify(!s.playing, "Space pauses")
        keyClick(Qt.Key_Right)
        compare(s.index, 1)
        keyClick(Qt.Key_Down)
        compare(s.marked, 1)
        s.jumpTo(2)
        click(window, "rapid-next")
        verify(s.finished)
        const marked = item(window.page, "rapidFinishMarked")
        verify(marked.visible)
        compare(marked.text, "1 card queued for review")

        // A row of the card list brings the stage back on its card.
        item(window.page, "rapidCardList").positionViewAtIndex(1, ListView.Contain)
        const row = item(window.page, "rapid-row-1")
        Settle.click(testCase, row)
        verify(!s.finished)
        compare(s.index, 1)
        tryVerify(() => window.page.column.visible)
        compare(study.singles[study.singles.length - 1], "ご2")

        // The deck column's button starts a finished run again from its first card.
        s.jumpTo(2)
        click(window, "rapid-next")
        verify(s.finished)
        const start = item(window.page, "rapid-start")
        compare(start.text, "Start review (Space)")
        click(window, "rapid-start")
        verify(!s.finished)
        compare(s.index, 0)
        verify(s.playing)
        compare(start.text, "Pause (Space)")
        tryVerify(() => window.page.column.visible)
        compare(study.singles[study.singles.length - 1], "ご1")
    }

    function test_deckCardsAndChips() {
        const window = openLevelDeck()
        const s = window.page.session
        compare(item(window.page, "rapidActiveCards").text, "6 active cards")
        const deck = index => item(window.page, "rapid-deck-" + index)
        verify(deck(0).selected)
        compare(deck(0).title, "N5 Core Vocabulary")
        compare(deck(1).progressText, "0 / 2 characters")
        compare(deck(3).progressText, "0 saved cards")

        click(window, "rapid-deck-1")
        compare(s.kindFilter, "kanji")
        compare(s.count, 2)
        verify(deck(1).selected && !deck(0).selected)
        click(window, "rapid-kind-all")
        compare(s.count, 8)
        for (let i = 0; i < 4; ++i)
            verify(!deck(i).selected, "the level deck under All selects no card")

        // The saved card does nothing while the notebook is empty.
        click(window, "rapid-deck-3")
        verify(!s.usingSavedDeck)
        study.save("vocab", "本", "本", "ほん", "sách", "N5")
        study.save("grammar", "は", "は", "", "chủ đề", "")
        tryCompare(deck(3), "progressText", "2 saved cards")
        click(window, "rapid-kind-vocab")
        click(window, "rapid-deck-3")
        verify(s.usingSavedDeck)
        compare(s.kindFilter, "all")
        verify(item(window.page, "rapid-kind-all").selected)
        compare(deck(2).title, "Saved")
        compare(deck(2).progressText, "Choose lesson…")
        compare(s.count, 2, "grammar too on the saved deck")
        compare(s.deckTitle, "Saved")
        click(window, "rapid-deck-0")
        verify(!s.usingSavedDeck)
        compare(s.count, 6)
    }

    function test_lessonPickerAndSearchKeys() {
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons", JSON.stringify([
            { lesson_no: 1, title: "Lesson 1", description_vi: "", vocab_count: 3, kanji_count: 0,
              grammar_count: 0, is_review_block: false }]))
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons/1", study.lessonJson(1, 3))
        fakeService.answerJson("GET", "/api/v1/collocations", "[]")
        fakeService.answerJson("GET", "/api/v1/word-pairs", "[]")
        const window = openLevelDeck()
        const s = window.page.session
        click(window, "skim-lesson-picker")
        const sheet = window.page.lessonSheet
        tryVerify(() => sheet.opened)
        const list = item(sheet.contentItem, "pickerList")
        tryVerify(() => list.visible && list.count === 1)
        Settle.frame(list)
        mouseClick(list.itemAtIndex(0))
        tryVerify(() => !sheet.visible)
        verify(!s.lessonPicker)
        compare(s.deckTitle, "Lesson 1 · N5")
        verify(s.hasPickedDeck)
        verify(item(window.page, "rapid-deck-2").selected)
        compare(item(window.page, "rapid-deck-2").title, "Lesson 1 · N5")
        compare(item(window.page, "rapidDeckTitle").text, "Lesson 1 · N5")

        // Keys typed in the search field stay there.
        const field = item(window.page, "rapidSearch-field")
        mouseClick(field)
        verify(field.activeFocus)
        const playing = s.playing
        const index = s.index
        keyClick(Qt.Key_M)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Up)
        compare(field.text, "m ")
        compare(s.searchQuery, "m ")
        verify(!s.muted)
        compare(s.playing, playing)
        compare(s.index, index)
        compare(s.marked, 0)
        const heading = item(window.page, "rapidCardListHeading")
        verify(!heading.visible, "nothing matches: no heading")
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_2)
        tryVerify(() => heading.visible)
        compare(heading.text, "CARD LIST (1)")
    }

    // Keys alone: Tab from the search field reaches the chips and the deck
    // cards with the focus ring, and Space chooses.
    function test_tabAndSpaceInTheDeckColumn() {
        const window = open(presetComponent)
        const s = window.page.session
        const field = item(window.page, "rapidSearch-field")
        tryVerify(() => window.page.column.activeFocus)
        Settle.click(testCase, field)
        tryVerify(() => field.activeFocus)
        keyClick(Qt.Key_Tab)
        const all = item(window.page, "rapid-kind-all")
        tryVerify(() => all.activeFocus)
        verify(all.visualFocus)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        const vocab = item(window.page, "rapid-deck-0")
        verify(vocab.activeFocus)
        verify(vocab.visualFocus)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Space)
        compare(s.kindFilter, "kanji", "Space on the kanji card chooses it")
    }

    // A card chosen in the list with the keys hands them back to the run
    // itself, not to the run's control Tab passed on the way, so the next
    // Space plays as the button under the list says.
    function test_aCardChosenWithTheKeysLeavesSpaceToTheRun() {
        const window = open(presetComponent)
        const s = window.page.session
        tryVerify(() => window.page.column.activeFocus)
        keyClick(Qt.Key_Space)
        verify(!s.playing)
        item(window.page, "rapid-mute").forceActiveFocus(Qt.TabFocusReason)
        const row = item(window.page, "rapid-row-1")
        row.forceActiveFocus(Qt.TabFocusReason)
        verify(row.visualFocus)
        keyClick(Qt.Key_Return)
        compare(s.index, 1)
        compare(item(window.page, "rapid-start").text, "Start review (Space)")
        compare(window.activeFocusItem, window.page.column, "the run has the keys")
        keyClick(Qt.Key_Space)
        verify(s.playing, "Space plays")
        verify(!s.muted)
        compare(s.index, 1)
    }
}
