import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import Tanviro.Testing
import "drawn.js" as Drawn

// The rapid review card on a page made afresh: its header (the kind and
// number at the leading edge, the speaker at the trailing edge from the first
// card), its meaning hidden from a new card's first frame until that card is
// revealed while the card that leaves keeps the meaning it showed, and its
// spring back to rest from a drag that reaches no threshold. Under reduced
// motion every frame is at rest.
TestCase {
    id: testCase

    name: "RapidCard"
    when: windowShown

    // The page is made hidden and without a width, as a section's page is
    // before the window shows it; the test then shows and sizes it at once.
    Component {
        id: windowComponent

        Window {
            readonly property alias page: page
            readonly property alias holder: holder

            width: 1000
            height: 760
            visible: true

            Item {
                id: holder

                width: 0
                height: parent.height
                visible: false

                RapidReviewPage {
                    id: page

                    anchors.fill: parent
                    presetCards: study.deck(3)
                    hasPresetCards: true
                    presetTitle: "Saved"
                }
            }
        }
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    // The speaker drawn whole at the card's trailing edge, clear of the
    // kind and number drawn at its leading edge.
    function speakerAtTheTrailingEdge(card, number) {
        const header = item(card, "rapidCardHeader")
        const speaker = item(card, "rapidSpeaker")
        compare(header.text, "VOCAB · #" + number)
        verify(speaker.visible && speaker.opacity === 1, "the speaker is drawn")
        const text = header.mapToItem(card, 0, 0)
        const symbol = speaker.mapToItem(card, 0, 0)
        verify(symbol.x >= text.x + header.contentWidth,
               "the speaker (at " + symbol.x + ") lies right of the header's text (to "
               + (text.x + header.contentWidth) + ")")
        fuzzyCompare(symbol.x + speaker.width, card.width - 24, 1, "at the card's trailing edge")
        verify(Math.abs(symbol.y + speaker.height / 2 - (text.y + header.height / 2)) <= 1,
               "on the header's line")
    }

    function test_theSpeakerStandsAtTheTrailingEdgeFromTheFirstCard() {
        QVMotion.reduceMotion = false
        study.clearSpeech()
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window !== null)
        const page = window.page
        tryVerify(() => page.session.playing)
        const card = item(page, "rapidCard")
        tryCompare(item(card, "rapidSpeaker"), "opacity", 1)
        window.holder.visible = true
        window.holder.width = window.width
        waitForRendering(window.contentItem)
        speakerAtTheTrailingEdge(card, 1)
        page.session.advance()
        tryCompare(page.session, "index", 1)
        waitForRendering(window.contentItem)
        speakerAtTheTrailingEdge(item(page, "rapidCard"), 2)
    }

    function cleanup() {
        QVMotion.reduceMotion = false
    }

    // A page shown at once, its run playing its first card.
    function shownPage(reduceMotion) {
        QVMotion.reduceMotion = reduceMotion
        study.clearSpeech()
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window !== null)
        window.holder.visible = true
        window.holder.width = window.width
        const page = window.page
        tryVerify(() => page.session.playing)
        verify(Frames.next(page))
        return page
    }

    // Counts the run's clock on until the shown card is revealed.
    function revealOnTheClock(session) {
        tryVerify(() => {
            study.advance(100)
            return session.revealed
        }, 5000, "the run reveals the meaning")
    }

    function test_aNewCardsMeaningStaysHiddenUntilItsReveal_data() {
        return [
            { tag: "motion", reduceMotion: false },
            { tag: "reduced motion", reduceMotion: true }
        ]
    }

    // With auto-reveal, after a revealed card: no frame of the change of
    // card draws the new card's meaning, while every frame that draws the
    // card leaving draws its meaning whole on it, and its time bar as it was;
    // then the new card's own reveal fades its meaning in (at once under
    // reduced motion).
    function test_aNewCardsMeaningStaysHiddenUntilItsReveal(data) {
        const page = shownPage(data.reduceMotion)
        const s = page.session
        verify(s.autoFlip)
        const live = item(page, "rapidCard")
        const leaving = item(page, "rapidLeavingCard")
        const meaning = item(live, "rapidMeaning")
        revealOnTheClock(s)
        tryVerify(() => Drawn.opacity(meaning) === 1, 2000, "the first card's meaning drawn")
        const shownMeaning = meaning.text
        s.advance()
        compare(s.index, 1)
        verify(meaning.text !== shownMeaning)
        let leavingFrames = 0
        for (let frame = 0;; ++frame) {
            verify(frame < 300, "the cards come to rest")
            verify(Frames.next(page))
            compare(Drawn.opacity(meaning), 0, "frame " + frame + ": the new card's meaning")
            verify(item(live, "rapidHint").visible, "frame " + frame + ": the new card's hint")
            const leavingOpacity = Drawn.opacity(leaving)
            if (leavingOpacity > 0) {
                ++leavingFrames
                const kept = item(leaving, "rapidMeaning")
                compare(kept.text, shownMeaning)
                compare(Drawn.opacity(kept), leavingOpacity, "frame " + frame + ": the leaving card's meaning")
                verify(!item(leaving, "rapidHint").visible, "frame " + frame + ": no hint on the leaving card")
                verify(item(leaving, "rapidTimeFill").width > item(leaving, "rapidTimeBar").width / 2,
                       "frame " + frame + ": the leaving card's time bar as it was")
            }
            if (leavingOpacity === 0 && Drawn.opacity(live) === 1 && item(page, "rapidStack").x === 0)
                break
        }
        compare(leavingFrames > 0, !data.reduceMotion, "the leaving card drawn")

        revealOnTheClock(s)
        let fading = 0
        for (let frame = 0;; ++frame) {
            verify(frame < 300, "the meaning comes to rest")
            verify(Frames.next(page))
            const opacity = Drawn.opacity(meaning)
            if (data.reduceMotion)
                compare(opacity, 1, "frame " + frame + ": the meaning at once")
            if (opacity > 0 && opacity < 1)
                ++fading
            if (opacity === 1)
                break
        }
        compare(fading > 0, !data.reduceMotion, "the reveal fades the meaning in")
    }

    function test_aDragShortOfEveryThresholdSpringsBack_data() {
        return [
            { tag: "sideways", dx: 50, dy: 0, reduceMotion: false },
            { tag: "down", dx: 0, dy: 80, reduceMotion: false },
            { tag: "sideways, reduced motion", dx: -50, dy: 0, reduceMotion: true }
        ]
    }

    // Let go short of every threshold, the stack does nothing to the run and
    // goes back to rest: with motion on a spring (the first frames after the
    // release draw it between where it was let go and its place, then it
    // rests there within half a second), under reduced motion at once.
    function test_aDragShortOfEveryThresholdSpringsBack(data) {
        const page = shownPage(data.reduceMotion)
        const s = page.session
        const stage = item(page, "rapidStage")
        const stack = item(page, "rapidStack")
        const from = { x: stage.width / 2, y: stage.height / 2 }
        mousePress(stage, from.x, from.y)
        for (let step = 1; step <= 10; ++step)
            mouseMove(stage, from.x + data.dx * step / 10, from.y + data.dy * step / 10, 10, Qt.LeftButton)
        verify(Frames.next(page))
        const held = data.dx !== 0 ? stack.x : stack.y
        verify(Math.abs(held) > 20 && Math.sign(held) === Math.sign(data.dx + data.dy),
               "the stack follows the pointer to " + held)
        mouseRelease(stage, from.x + data.dx, from.y + data.dy)
        compare(s.index, 0)
        compare(s.marked, 0)
        compare(s.dragX, 0)
        compare(s.dragY, 0)
        // The first frames, until one draws the stack on its way back.
        for (let frame = 0; frame < 10; ++frame) {
            verify(Frames.next(page))
            const drawn = data.dx !== 0 ? stack.x : stack.y
            if (data.reduceMotion) {
                compare(drawn, 0, "frame " + frame + ": at rest at once")
                break
            }
            verify(Math.sign(drawn) === Math.sign(held) && Math.abs(drawn) <= Math.abs(held),
                   "frame " + frame + " draws the stack at " + drawn + ", between " + held + " and rest")
            compare(data.dx !== 0 ? stack.y : stack.x, 0, "along one axis")
            if (Math.abs(drawn) < Math.abs(held))
                break
        }
        wait(500)
        verify(Frames.next(page))
        compare(stack.x, 0)
        compare(stack.y, 0)
        compare(stack.rotation, 0)
    }
}
