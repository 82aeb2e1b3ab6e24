import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import Tanviro.Testing
import "drawn.js" as Drawn
import "settle.js" as Settle

// The rapid review page over the runner's model, clock and sync queue, with
// a deck of three words handed in: the keys (a held key acts once, "m"
// repeats), the window's Ctrl+1 yielding to the focused column, the mark
// buttons, Space after a click, the badge, Tab with its focus ring, and the
// play/pause symbol's replacement.
TestCase {
    id: testCase

    name: "RapidReview"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            readonly property alias page: page
            readonly property alias navigator: navigator

            width: 1000
            height: 760
            visible: true

            WindowNavigator {
                id: navigator

                model: testModel
            }
            NavigateActions {
                navigator: navigator
            }
            RapidReviewPage {
                id: page

                anchors.fill: parent
                navigator: navigator
                presetCards: study.deck(3)
                hasPresetCards: true
                presetTitle: "Saved"
            }
        }
    }

    // The level deck's page beside the sidebar's level chips.
    Component {
        id: levelWindowComponent

        Window {
            readonly property alias page: levelPage

            width: 1240
            height: 760
            visible: true

            WindowNavigator {
                id: levelNavigator

                model: testModel
            }
            Row {
                anchors.fill: parent

                SidebarHeader {
                    width: 235
                    navigator: levelNavigator
                }
                RapidReviewPage {
                    id: levelPage

                    width: parent.width - 235
                    height: parent.height
                    navigator: levelNavigator
                }
            }
        }
    }

    function make() {
        QVMotion.reduceMotion = true
        study.clearSpeech()
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window !== null)
        window.navigator.select("skim")
        window.requestActivate()
        tryVerify(() => window.active)
        const page = window.page
        tryVerify(() => page.column.visible)
        page.column.forceActiveFocus()
        tryVerify(() => page.column.activeFocus)
        return window
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    // The logs queued since `before` of them were.
    function logsAfter(before) {
        return study.queuedLogs().slice(before)
    }

    function test_keys_data() {
        return [
            { tag: "Space pauses", key: Qt.Key_Space, text: " ", index: 0, playing: false, logs: [] },
            { tag: "Right advances", key: Qt.Key_Right, text: "", index: 1, playing: true, logs: [] },
            { tag: "Down needs review", key: Qt.Key_Down, text: "", index: 0, playing: true, logs: ["vocab:1:again"] },
            { tag: "Up is known", key: Qt.Key_Up, text: "", index: 0, playing: true, logs: ["vocab:1:easy"] }
        ]
    }

    function test_keys(data) {
        const window = make()
        const s = window.page.session
        compare(study.singles[study.singles.length - 1], "ご1", "the first card is spoken")
        const before = study.queuedLogs().length
        study.holdKey(window, data.key, data.text, 12)
        compare(s.index, data.index)
        compare(s.playing, data.playing)
        tryVerify(() => queuedSince(before) === data.logs.length)
        compare(logsAfter(before), data.logs, "a held key acts once")
        compare(s.marked, data.logs.length)
    }

    function queuedSince(before) {
        return study.queuedLogs().length - before
    }

    function test_heldUpOnceTwoPressesTwiceAndLeftGoesBack() {
        const window = make()
        const s = window.page.session
        const before = study.queuedLogs().length
        study.holdKey(window, Qt.Key_Up, "", 20)
        tryVerify(() => queuedSince(before) === 1)
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Up)
        tryVerify(() => queuedSince(before) === 3)
        compare(logsAfter(before), ["vocab:1:easy", "vocab:1:easy", "vocab:1:easy"])
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Left)
        compare(s.index, 0)
        keyClick(Qt.Key_Left)
        compare(s.index, 0, "nothing before the first card")
        // "m" repeats: 5 presses in all flip the mute 5 times.
        study.holdKey(window, Qt.Key_M, "m", 4)
        verify(s.muted)
    }

    function test_ctrlDigitsMarkInTheColumnAndTheNavigatorStays() {
        const window = make()
        const s = window.page.session
        const before = study.queuedLogs().length
        keyClick(Qt.Key_1, Qt.ControlModifier)
        compare(s.marked, 1)
        compare(window.navigator.selection, "skim")
        keyClick(Qt.Key_2, Qt.ControlModifier)
        compare(s.marked, 2)
        keyClick(Qt.Key_3, Qt.ControlModifier)
        compare(s.index, 1)
        compare(window.navigator.selection, "skim")
        tryVerify(() => queuedSince(before) === 2)
        compare(logsAfter(before), ["vocab:1:easy", "vocab:1:again"])
    }

    function test_markButtonsAndSpaceAfterAClick() {
        const window = make()
        const s = window.page.session
        const before = study.queuedLogs().length
        Settle.click(testCase, item(window.page, "rapid-known"))
        compare(s.marked, 1)
        verify(window.page.column.activeFocus, "a click leaves the focus on the column")
        keyClick(Qt.Key_Space)
        verify(!s.playing, "Space pauses instead of pressing Known")
        compare(s.marked, 1)
        Settle.click(testCase, item(window.page, "rapid-review"))
        Settle.click(testCase, item(window.page, "rapid-skip"))
        compare(s.index, 1)
        tryVerify(() => queuedSince(before) === 2)
        compare(logsAfter(before), ["vocab:1:easy", "vocab:1:again"])
    }

    function test_badgeFlashesAndClearsOnTheClock() {
        const window = make()
        const badge = item(window.page, "rapidBadge")
        verify(!badge.visible)
        keyClick(Qt.Key_Down)
        compare(badge.text, "Added to review")
        tryVerify(() => badge.visible)
        compare(item(window.page, "rapidMarked").visible, true)
        study.advance(699)
        compare(badge.text, "Added to review")
        study.advance(1)
        compare(badge.text, "")
        tryVerify(() => !badge.visible)

        // Known: green while it shows and while it fades out.
        keyClick(Qt.Key_Up)
        compare(badge.text, "Marked as known")
        compare(String(badge.tint), String(QVColor.matcha))
        study.advance(700)
        compare(badge.text, "")
        compare(String(badge.tint), String(QVColor.matcha), "the fading badge keeps its colour")
    }

    function test_revealOnTheClockAndOnAClick() {
        const window = make()
        const s = window.page.session
        const hint = item(item(window.page, "rapidCard"), "rapidHint")
        verify(hint.visible)
        compare(item(item(window.page, "rapidCard"), "rapidExpression").text, "語1")
        // The ticker counts the clock's steps from its last reading.
        tryVerify(() => {
            study.advance(25)
            return s.revealed
        }, 5000, "the ticker reveals the meaning")
        compare(s.index, 0)
        verify(!hint.visible)
        compare(item(item(window.page, "rapidCard"), "rapidMeaning").text, "nghĩa 1")
        mouseClick(item(window.page, "rapidCard"))
        compare(s.index, 1, "a click on a revealed card moves on")
        verify(!s.revealed)
        mouseClick(item(window.page, "rapidCard"))
        verify(s.revealed)
    }

    function test_tabReachesTheButtonsWithARing() {
        const window = make()
        // The transport first: previous is off on the first card.
        keyClick(Qt.Key_Tab)
        tryVerify(() => item(window.page, "rapid-play").activeFocus)
        keyClick(Qt.Key_Tab)
        verify(item(window.page, "rapid-next").activeFocus)
        keyClick(Qt.Key_Tab)
        const known = item(window.page, "rapid-known")
        tryVerify(() => known.activeFocus)
        verify(known.visualFocus)
        verify(known.background.children[0].visible, "the focus ring shows")
        keyClick(Qt.Key_Tab)
        verify(item(window.page, "rapid-review").activeFocus)
        verify(!known.background.children[0].visible)
    }

    // A level chip clicked: the page's load and the chip's race, answered in
    // the order they came, each level with its own `count` words from `first` on.
    function chooseLevel(window, level, count, first) {
        fakeService.answerWhere("GET", "/api/v1/vocab/search", "level", level, study.vocabJson(count, first), true)
        mouseClick(item(window.contentItem, "level-" + level))
        tryVerify(() => fakeService.heldCount() === 2)
        fakeService.releaseNext()
        fakeService.releaseNext()
        tryCompare(window.page.session, "count", count)
    }

    // The level chosen in the sidebar runs that level's own cards, under its
    // title, and a mark records one of them, whichever of the two loads ends
    // first; an empty level shows the empty view; the level with cards
    // coming back runs again.
    function test_aLevelChipRunsTheNewLevelsCards() {
        QVMotion.reduceMotion = true
        study.clearSpeech()
        testModel.selectedLevel = "N5"
        fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(3, 801))
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        const window = createTemporaryObject(levelWindowComponent, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        const page = window.page
        const shown = () => item(item(page, "rapidCard"), "rapidExpression").text
        tryVerify(() => !page.session.loading && page.session.count === 3)
        compare(shown(), "語801")

        chooseLevel(window, "N4", 2, 851)
        compare(shown(), "語851")
        compare(item(page, "rapidDeckTitle").text, "JLPT N4 · Vocabulary")
        page.column.forceActiveFocus()
        const before = study.queuedLogs().length
        keyClick(Qt.Key_Up)
        tryVerify(() => study.queuedLogs().length === before + 1)
        compare(study.queuedLogs()[before], "vocab:851:easy", "the mark records the N4 card")

        chooseLevel(window, "N5", 3, 801)
        compare(shown(), "語801")
        compare(item(page, "rapidDeckTitle").text, "JLPT N5 · Vocabulary")

        chooseLevel(window, "N4", 0, 851)
        tryVerify(() => item(page, "rapidEmptyView").visible)
        verify(!page.session.playing)

        chooseLevel(window, "N5", 3, 801)
        verify(!item(page, "rapidEmptyView").visible)
        compare(shown(), "語801")
        verify(page.session.playing)
    }

    // Whether `control` lies wholly inside `window`.
    function inside(window, control) {
        const r = control.mapToItem(null, 0, 0, control.width, control.height)
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= window.width + 0.5 && r.y + r.height <= window.height + 0.5
    }

    // The review pane at the application's default and smallest windows (the
    // sidebar taken off): the card keeps 360 at the default and gives way
    // below it, so the transport, the marks and the options stay in view.
    function test_fitsTheWindow_data() {
        return [
            { tag: "default", width: 945, height: 680, tallCard: true },
            { tag: "smallest", width: 785, height: 600, tallCard: false }
        ]
    }

    function test_fitsTheWindow(data) {
        const window = make()
        window.width = data.width
        window.height = data.height
        Settle.frame(window.page)
        for (const name of ["rapid-previous", "rapid-play", "rapid-next", "rapid-known", "rapid-review",
                            "rapid-skip", "rapid-loop", "rapid-autoflip", "rapid-mute"])
            verify(inside(window, item(window.page, name)), name + " lies inside the window")
        const card = item(window.page, "rapidCard")
        verify(inside(window, card))
        compare(card.height >= 360, data.tallCard, "the card is " + card.height + " high")
        verify(!item(window.page, "rapidColumnScroll").interactive, "nothing to scroll")
    }

    // The speaker steps its waves a few times a second while the run plays
    // aloud, and neither steps nor shows muted.
    function test_speakerStepsWhilePlayingAloud() {
        const window = make()
        QVMotion.reduceMotion = false
        const speaker = item(item(window.page, "rapidCard"), "rapidSpeaker")
        tryVerify(() => speaker.stepping)
        const first = speaker.litLayer
        verify(first >= 1 && first <= 3, "one wave lit")
        tryVerify(() => speaker.litLayer === first % 3 + 1, 1000)
        window.page.session.toggleMute()
        tryVerify(() => !speaker.visible)
        verify(!speaker.stepping)
        compare(speaker.litLayer, 0, "all lit, still")
        QVMotion.reduceMotion = true
    }

    function test_playPauseReplacesItsSymbol_data() {
        return [
            { tag: "motion", reduceMotion: false },
            { tag: "reduced motion", reduceMotion: true }
        ]
    }

    // Pause and Continue replace the button's symbol: for some frames the
    // old one shrinks and fades as the new one grows in, in its own colour,
    // then the new one stands alone and whole; under reduced motion it
    // stands so from the first frame.
    function test_playPauseReplacesItsSymbol(data) {
        const window = make()
        QVMotion.reduceMotion = data.reduceMotion
        const s = window.page.session
        const play = item(window.page, "rapid-play")
        const shown = item(play, "rapidPlaySymbol")
        const leaving = item(play, "rapidLeavingSymbol")
        verify(s.playing)
        for (const step of [{ from: "pause.fill", to: "play.fill", colour: QVColor.accent },
                            { from: "play.fill", to: "pause.fill", colour: QVColor.ink }]) {
            compare(shown.symbol, step.from)
            Settle.click(testCase, play)
            compare(shown.symbol, step.to)
            compare(String(shown.color), String(step.colour))
            let replacing = 0
            for (let frame = 0;; ++frame) {
                verify(frame < 300, "the symbol comes to rest")
                verify(Frames.next(play))
                const old = Drawn.opacity(leaving)
                if (old > 0 && old < 1 && leaving.symbol === step.from && leaving.scale < 1
                        && Drawn.opacity(shown) < 1 && shown.scale < 1)
                    ++replacing
                if (old === 0 && Drawn.opacity(shown) === 1 && shown.scale === 1)
                    break
                verify(!data.reduceMotion, "frame " + frame + ": at rest under reduced motion")
            }
            if (!data.reduceMotion)
                verify(replacing > 0, "a frame draws the old symbol leaving as the new one comes")
        }
    }
}
