import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design

// The rapid review card's header on a page made afresh: the kind and number
// at the leading edge, the speaker at the trailing edge from the first card.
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
}
