import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "contrast.js" as Contrast
import "settle.js" as Settle
import "picture.js" as Picture
import "drawn.js" as Drawn

// The lesson player over the recording speech engine and the test clock:
// its keys, a click that speaks, a press that holds, the card's slide and
// the finish view.
TestCase {
    id: testCase

    name: "LessonFocus"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            id: window

            readonly property alias page: page
            property cardDeck deck: study.deck(3)

            width: 800
            height: 720
            visible: true

            LessonFocusPage {
                id: page

                anchors.fill: parent
                deck: window.deck
                title: "Lesson 1"
            }
        }
    }

    function make(reduceMotion = true, properties = {}) {
        QVMotion.reduceMotion = reduceMotion
        study.clearSpeech()
        const window = createTemporaryObject(windowComponent, testCase, properties)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        const page = window.page
        page.forceActiveFocus()
        tryVerify(() => page.activeFocus)
        return page
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    function test_keys() {
        const page = make()
        const p = page.player
        compare(item(page, "focus-position").text, "1/3")
        keyClick(Qt.Key_Right)
        compare(p.index, 1)
        keyClick(Qt.Key_Left)
        compare(p.index, 0)
        compare(study.sequences.length, 0, "stepping while paused is silent")
        keyClick(Qt.Key_Space)
        verify(p.playing)
        compare(study.sequences[study.sequences.length - 1], "ご1|例1。")
        keyClick(Qt.Key_Space)
        verify(!p.playing)
        keyClick("L", Qt.ShiftModifier)
        verify(!p.loop, "only the lower-case letter")
        keyClick("l")
        verify(p.loop)
        keyClick("e")
        verify(!p.readExample)
        keyClick("m")
        verify(p.muted)
        compare(item(page, "focus-mute").text, "Unmute")
    }

    function test_aClickSpeaksAndAPressHolds() {
        const page = make()
        const p = page.player
        const card = item(page, "focus-card")
        mouseClick(card)
        compare(study.sequences.length, 1)
        compare(study.sequences[0], "ご1|例1。")
        keyClick(Qt.Key_Space)
        mousePress(card)
        verify(p.holdPaused)
        compare(item(page, "focus-play").Accessible.name, "Play all")
        study.finishSpeech()
        study.advance(500)
        compare(p.index, 0, "held: no step")
        mouseRelease(card)
        compare(p.index, 1)
        verify(!p.holdPaused)
        compare(item(page, "focus-play").Accessible.name, "Pause")
        keyClick(Qt.Key_Space)
    }

    function test_aNewCardSlidesInUnlessMotionIsReduced() {
        const page = make(false)
        const live = item(page, "focus-card")
        const leaving = item(page, "focus-card-leaving")
        compare(item(page, "pageTitle").text, "Lesson 1")
        verify(!item(page, "backButton").visible, "nothing to go back to")
        verify(!item(page, "focus-previous").enabled)
        mouseClick(item(page, "focus-next"))
        compare(page.player.index, 1)
        verify(leaving.visible, "the old card leaves")
        compare(leaving.card.number, "#1")
        compare(live.card.number, "#2")
        verify(live.x > 0 && live.opacity < 1, "the new card comes in from the trailing edge")
        tryVerify(() => !leaving.visible && live.x === 0 && live.opacity === 1)
        verify(item(page, "focus-previous").enabled)

        QVMotion.reduceMotion = true
        keyClick(Qt.Key_Left)
        compare(page.player.index, 0)
        verify(!leaving.visible)
        compare(live.x, 0)
        compare(live.opacity, 1)
    }

    function test_finishView() {
        const page = make()
        // Without a main window the theme is set on the tokens themselves.
        for (const theme of ["dark", "light"]) {
            QVColor.dark = theme === "dark"
            Settle.frame(page)
            grabImage(page).save(fakeService.artifactPath("lesson-player-" + theme + ".png"))
        }
        for (let i = 0; i < 3; ++i)
            keyClick(Qt.Key_Right)
        verify(page.player.finished)
        compare(item(page, "focus-position").text, "3/3")
        compare(item(page, "focus-finish").text, "Finished — heard 3 items")
        mouseClick(item(page, "focus-replay"))
        verify(page.player.playing)
        compare(page.player.index, 0)
        // The button clicked went with the finish view: Space is the page's
        // again, and pauses and plays the lesson.
        Settle.frame(page)
        keyClick(Qt.Key_Space)
        verify(!page.player.playing, "Space pauses after Replay")
        keyClick(Qt.Key_Space)
        verify(page.player.playing, "Space plays again")
        compare(page.player.index, 0)
        keyClick(Qt.Key_Space)
    }

    // The finish view stands centred in the pane: the 完, the count and the
    // button are drawn about the pane's middle, in the default pane and in
    // the smallest.
    function test_theFinishViewIsCentred_data() {
        return [
            { tag: "default", width: 945, height: 680 },
            { tag: "smallest", width: 785, height: 600 }
        ]
    }

    function test_theFinishViewIsCentred(data) {
        const page = make(true, { width: data.width, height: data.height })
        for (let i = 0; i < 3; ++i)
            keyClick(Qt.Key_Right)
        verify(page.player.finished)
        Settle.frame(page)
        const shot = grabImage(page)
        const middle = page.width / 2
        const drawn = [
            { name: "focus-glyph", colour: QVColor.accent },
            { name: "focus-finish", colour: QVColor.ink },
            { name: "focus-replay", colour: QVColor.ink }
        ]
        for (const shown of drawn) {
            const it = item(page, shown.name)
            const band = it.mapToItem(page, 0, 0, 0, it.height)
            const span = Contrast.span(shot, { x: 0, y: band.y, width: page.width, height: band.height }, shown.colour)
            verify(span !== null, shown.name + " drawn")
            verify(Math.abs((span.left + span.right + 1) / 2 - middle) <= 3,
                   shown.name + " drawn from " + span.left + " to " + span.right + ", about " + middle)
        }
    }

    // Whether `control` lies wholly inside the page's window.
    function inside(page, control) {
        const r = control.mapToItem(null, 0, 0, control.width, control.height)
        const window = page.Window.window
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= window.width + 0.5 && r.y + r.height <= window.height + 0.5
    }

    // A card with a picture and an example (lesson 2's first) in the
    // application's default and smallest panes: the card keeps its size and
    // scrolls, the transport and the options stay in view.
    function test_controlsStayInViewBesideATallCard_data() {
        return [
            { tag: "default", width: 945, height: 680 },
            { tag: "smallest", width: 785, height: 600 }
        ]
    }

    function test_controlsStayInViewBesideATallCard(data) {
        Picture.serve(fakeService, "/vocab_illustrations/taberu.png")
        const page = make(true, { deck: study.pictureDeck(2), width: data.width, height: data.height })
        Settle.frame(page)
        for (const name of ["focus-previous", "focus-play", "focus-next", "focus-loop", "focus-example", "focus-mute"])
            verify(inside(page, item(page, name)), name + " lies inside the window")
        const card = item(page, "focus-card")
        compare(card.height, card.implicitHeight, "the card keeps its height")
        const scroll = item(page, "focus-scroll")
        verify(scroll.contentHeight > scroll.height, "the card needs more than the room")
        scroll.contentY = scroll.contentHeight - scroll.height
        const bottom = card.mapToItem(scroll, 0, card.height).y
        verify(bottom > 0 && bottom <= scroll.height, "scrolled down, the card's foot shows (" + bottom + ")")
    }

    // Each next item opens at its top, its number row in view, though the
    // one before was scrolled to its end, with and without the slide; while
    // an item stays, where the learner scrolled stays, through the example
    // switch and the play button.
    function test_eachItemOpensAtItsTop_data() {
        return [
            { tag: "reduced motion", reduceMotion: true },
            { tag: "sliding", reduceMotion: false }
        ]
    }

    function test_eachItemOpensAtItsTop(data) {
        Picture.serve(fakeService, "/vocab_illustrations/taberu.png")
        const page = make(data.reduceMotion, { deck: study.pictureDeck(3), width: 785, height: 600 })
        const scroll = item(page, "focus-scroll")
        Settle.frame(page)
        verify(scroll.contentHeight > scroll.height, "the card needs more than the room")
        const card = item(page, "focus-card")
        const end = scroll.originY + scroll.contentHeight - scroll.height
        scroll.contentY = end
        keyClick("e")
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Space)
        compare(page.player.index, 0)
        compare(scroll.contentY, end, "the same item keeps its place")
        for (let next = 1; next < 3; ++next) {
            mouseClick(item(page, "focus-next"))
            compare(page.player.index, next)
            compare(card.card.number, "#" + (next + 1))
            tryCompare(card, "x", 0)
            Settle.frame(page)
            compare(scroll.contentY, scroll.originY, "item " + (next + 1) + " at its top")
            const number = card.mapToItem(scroll, 0, 0).y
            verify(number >= 0 && number < scroll.height, "its number row in view (" + number + ")")
            scroll.contentY = scroll.originY + scroll.contentHeight - scroll.height
        }
    }

    // With motion on, the old card leaves from where the learner scrolled
    // it: in the first frame after Next and in every one of its slide, it
    // stands where it was drawn before, only moving towards the leading
    // edge, while the new card stands at its top.
    function test_theOldCardLeavesFromWhereItWasScrolled() {
        Picture.serve(fakeService, "/vocab_illustrations/taberu.png")
        const page = make(false, { deck: study.pictureDeck(3), width: 785, height: 600 })
        const scroll = item(page, "focus-scroll")
        const live = item(page, "focus-card")
        const leaving = item(page, "focus-card-leaving")
        Settle.frame(page)
        verify(scroll.contentHeight > scroll.height, "the card needs more than the room")
        Settle.wheel(testCase, scroll, 5)
        verify(scroll.contentY > scroll.originY + 100, "scrolled down by " + (scroll.contentY - scroll.originY))
        const seen = live.mapToItem(null, 0, 0)
        mouseClick(item(page, "focus-next"))
        compare(page.player.index, 1)
        verify(leaving.visible, "the old card leaves")
        compare(leaving.card.number, "#1")
        let frames = 0
        while (leaving.visible) {
            const at = leaving.mapToItem(null, 0, 0)
            if (frames === 0)
                verify(Drawn.opacity(leaving) > 0.5, "the old card drawn in the first frame")
            verify(Math.abs(at.y - seen.y) <= 0.5, "frame " + frames + ": the old card at " + at.y + ", left at " + seen.y)
            verify(at.x <= seen.x + 0.5, "frame " + frames + ": the old card moves towards the leading edge")
            compare(scroll.contentY, scroll.originY, "frame " + frames + ": the new card at its top")
            Settle.frame(page)
            ++frames
            verify(frames < 200, "the slide ends")
        }
        verify(frames > 0)
        compare(live.card.number, "#2")
    }
}
