import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// The quiz of the review stage, centred in the room under the bar; where it
// needs more, it scrolls, each card's from its top, and an option picked (by
// its digit too) comes into view. When another card becomes current, the
// quiz shown leaves towards the leading edge as it was, its pick marked,
// while the new card's comes in from the trailing edge; under reduced
// motion, or while hidden, the new one simply takes its place.
Flickable {
    id: root

    required property StudyStore store
    required property StudyScreenModel screen
    // What the quiz shows: the current card, its options and their states.
    property var card: ({})
    property var options: []
    property var rowStates: []
    // Added to the quiz's place while a new card comes in.
    property real slideX: 0

    objectName: "quizScroll"
    contentWidth: width
    contentHeight: Math.max(height, livePlace.height)
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    // Shown whenever there is more quiz than room (once the room is laid
    // out: a bar shown for a moment fades only after a while).
    ScrollBar.vertical: ScrollBar {
        policy: root.height > 0 && root.contentHeight > root.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    function takeCard() {
        const next = store.currentCard
        const changed = (next.itemKey || "") !== (card.itemKey || "")
        const slides = changed && !QVMotion.reduceMotion && root.visible && (card.itemKey || "").length > 0
            && (next.itemKey || "").length > 0
        if (changed)
            swap.stop()
        if (slides) {
            // The quiz shown leaves as it is, from where it is drawn.
            leaving.card = card
            leaving.options = options
            leaving.rowStates = rowStates
            leavingQuiz.y = livePlace.y - contentY
        }
        card = next
        takeStates()
        if (slides)
            swap.start()
    }

    function takeOptions() {
        options = store.quizOptions
        takeStates()
    }

    function takeStates() {
        rowStates = options.map((option, index) => screen.quizRowState(index))
    }

    // Another card opens the quiz at its top.
    OpensAtTop {
        flickable: root
        key: root.card.itemKey ?? ""
    }

    Connections {
        target: root.store

        function onQueueChanged() {
            root.takeCard()
        }
        function onQuizOptionsChanged() {
            root.takeOptions()
        }
        function onQuizPickedChanged() {
            root.takeStates()
            const row = root.store.quizPicked >= 0 ? live.optionRow(root.store.quizPicked) : null
            if (row)
                QVScroll.reveal(root, row, 8)
        }
    }
    Component.onCompleted: {
        card = store.currentCard
        takeOptions()
    }

    // Each quiz moves inside a place of its own: a layout moved itself lays
    // its rows out again at once, rows that a new card's options replace.
    Item {
        id: livePlace

        x: (root.width - width) / 2 + root.slideX
        y: (root.contentHeight - height) / 2
        width: Math.min(560, root.width - 32)
        height: live.implicitHeight

        QuizPanel {
            id: live

            objectName: "quizPanel"
            width: parent.width
            height: parent.height
            card: root.card
            options: root.options
            rowStates: root.rowStates
            onPicked: index => root.store.pickQuizOption(index)
            onListenRequested: root.screen.listen()
        }
    }
    Item {
        id: leavingPlace

        width: root.width
        height: root.contentHeight
        visible: swap.running
        enabled: false

        Item {
            id: leavingQuiz

            x: livePlace.x - root.slideX
            width: livePlace.width
            height: leaving.implicitHeight

            QuizPanel {
                id: leaving

                objectName: "leavingQuiz"
                width: parent.width
                height: parent.height
            }
        }
    }

    QVCardSwap {
        id: swap

        incoming: livePlace
        offsetTarget: root
        offsetProperty: "slideX"
        leaving: leavingPlace
        distance: root.width
    }
}
