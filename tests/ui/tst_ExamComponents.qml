import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design

// The answer-sheet row and the empty state, as every screen uses them.
TestCase {
    id: testCase

    name: "ExamComponents"
    when: windowShown

    // The rows are clicked in a window of their own.
    Window {
        id: stage

        width: 480
        height: 400
        visible: true
    }

    Component {
        id: rowComponent

        OMROptionRow {
            property int clicks: 0

            width: 400
            optionText: "でんしゃ"
            onClicked: clicks++
        }
    }

    Component {
        id: namedRowComponent

        OMROptionRow {
            objectName: "quiz-option-" + index
            width: 400
            index: 2
        }
    }

    Component {
        id: emptyComponent

        EmptyState {
            property int actions: 0

            width: 400
            height: 300
            symbol: "exclamationmark.triangle"
            title: "Couldn't generate the exam"
            text: "<b>not bold</b>"
            onActionTriggered: actions++
        }
    }

    function row(properties) {
        return createTemporaryObject(rowComponent, stage.contentItem, properties)
    }

    function test_lettersFollowTheIndex_data() {
        return [0, 1, 2, 3, 4].map(i => ({ tag: "index " + i, index: i, letter: "ABCDE"[i] }))
    }

    function test_lettersFollowTheIndex(data) {
        const r = row({ index: data.index })
        compare(r.letter, data.letter)
        compare(r.objectName, "omr-option-" + data.index)
    }

    function test_aCallerNameReplacesTheDefault() {
        compare(createTemporaryObject(namedRowComponent, stage.contentItem).objectName, "quiz-option-2")
    }

    function test_clicksByState_data() {
        return [
            { tag: "neutral", state: "neutral", clicks: 1, symbol: false },
            { tag: "marked", state: "marked", clicks: 1, symbol: false },
            { tag: "correct", state: "correct", clicks: 0, symbol: true },
            { tag: "pickedWrong", state: "pickedWrong", clicks: 0, symbol: true },
            { tag: "pickedRight", state: "pickedRight", clicks: 0, symbol: true },
            { tag: "missed", state: "missed", clicks: 0, symbol: false },
        ]
    }

    function test_clicksByState(data) {
        const r = row({ rowState: data.state })
        mouseClick(r)
        compare(r.clicks, data.clicks, "one action per click, none when graded")
        compare(findChild(r, "omrSymbol").visible, data.symbol)
        compare(r.opacity, 1, "a graded row keeps its colours")
    }

    function test_missedLooksLikeNeutralAndCorrectLikePickedRight() {
        compare(row({ rowState: "missed" }).look, row({ rowState: "neutral" }).look)
        compare(row({ rowState: "correct" }).look, row({ rowState: "pickedRight" }).look)
    }

    function test_longTextWrapsAndAnEmptyOneKeepsTheBubble() {
        const wrapped = row({ optionText: "とても ".repeat(40) })
        const bare = row({ optionText: "" })
        tryVerify(() => wrapped.height > bare.height + 20, 1000, "a long option wraps onto more lines")
        compare(bare.implicitHeight, 32 + 32, "the bubble and the 16 px margins")
    }

    function test_emptyStateShowsItsButtonOnlyWithAnAction() {
        const empty = createTemporaryObject(emptyComponent, stage.contentItem)
        const action = findChild(empty, "emptyStateAction")
        verify(!action.visible)
        compare(findChild(empty, "emptyStateText").text, "<b>not bold</b>")
        compare(findChild(empty, "emptyStateText").textFormat, Text.PlainText)
        empty.actionText = "Try again"
        verify(action.visible)
        mouseClick(action)
        compare(empty.actions, 1)
    }
}
