import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// Karaoke text over the process's speech engine: the real engine on a silent
// service voice, its local voice driven by the tests (`speech`). The colours
// are read from the formats the highlighter gave the document.
TestCase {
    id: testCase

    name: "KaraokeText"
    when: windowShown

    readonly property string sentence: "猫が好きです"

    Component {
        id: pair

        Window {
            property alias own: own
            property alias word: word

            width: 400
            height: 200
            visible: true

            Column {
                KaraokeText {
                    id: own

                    text: testCase.sentence
                }
                // A word shown with its reading, lit whole when the reading is spoken.
                KaraokeText {
                    id: word

                    text: "猫"
                    watch: ["ねこ", "猫"]
                }
            }
        }
    }

    function open() {
        const window = createTemporaryObject(pair, testCase)
        verify(window !== null)
        Settle.frame(window.own)
        return window
    }

    function colours(view, position) {
        return speech.formatAt(view.textDocument, position)
    }

    function isPlain(view, position) {
        const c = colours(view, position)
        return c.foreground === undefined && c.background === undefined
    }

    function isLit(view, position) {
        const c = colours(view, position)
        return c.foreground !== undefined && Qt.colorEqual(c.foreground, QVColor.accent)
    }

    function onBackground(view, position) {
        const c = colours(view, position)
        return c.background !== undefined && Math.abs(c.background.a - 0.25) < 0.01
               && Math.abs(c.background.r - QVColor.accent.r) < 0.01
    }

    function everywhere(view, test) {
        for (let i = 0; i < view.text.length; ++i) {
            if (!test(view, i))
                return false
        }
        return true
    }

    function cleanup() {
        speech.stop()
    }

    function test_idleIsPlain() {
        const window = open()
        verify(everywhere(window.own, isPlain))
        verify(everywhere(window.word, isPlain))
        mouseClick(window.own)
        verify(!window.own.activeFocus, "a press takes no focus")
    }

    function test_followsTheVoiceThroughItsOwnText() {
        const window = open()
        speech.speak(sentence)
        // Spoken, but no position yet: all of it, with no background.
        tryVerify(() => everywhere(window.own, isLit))
        verify(!onBackground(window.own, 0))
        verify(everywhere(window.word, isPlain), "another text is not watched")

        speech.reachRange(1, 2)
        tryVerify(() => isLit(window.own, 1))
        verify(onBackground(window.own, 1) && onBackground(window.own, 2))
        verify(isPlain(window.own, 0) && isPlain(window.own, 3), "only the range is lit")

        speech.reachRange(4, 2)
        tryVerify(() => isPlain(window.own, 1))
        verify(onBackground(window.own, 4) && onBackground(window.own, 5))

        speech.reachRange(5, 4) // past the end
        tryVerify(() => everywhere(window.own, isLit))
        verify(!onBackground(window.own, 5))

        speech.finish()
        tryVerify(() => everywhere(window.own, isPlain))
    }

    function test_aWatchedTextLightsTheWholeView() {
        const window = open()
        speech.speak("ねこ")
        tryVerify(() => everywhere(window.word, isLit))
        verify(!onBackground(window.word, 0))
        speech.reachRange(0, 1)
        verify(everywhere(window.word, isLit), "the range is the spoken text's, not this view's")
        verify(everywhere(window.own, isPlain))

        speech.stop()
        tryVerify(() => everywhere(window.word, isPlain))
    }
}
