import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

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
            readonly property alias page: page

            width: 800
            height: 720
            visible: true

            LessonFocusPage {
                id: page

                anchors.fill: parent
                deck: study.deck(3)
                title: "Lesson 1"
            }
        }
    }

    function make(reduceMotion = true) {
        QVMotion.reduceMotion = reduceMotion
        study.clearSpeech()
        const window = createTemporaryObject(windowComponent, testCase)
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
        keyClick(Qt.Key_Space)
    }
}
