import QtQuick
import Tanviro
import Tanviro.Design

// The flash card: the session's current card on a turning plate. The angle
// follows the phase (180 revealed, 0 not) after every change: a new card
// takes it at once, the same card turns to it. A click turns the card; a
// drag moves it sideways and, released on a revealed card beyond 90 points,
// grades it. When another card becomes current, the plate that showed the
// old one leaves towards the leading edge as it was, from the height it
// rested at (the stage's column may move the card's place), while the new card
// comes in on the other plate from the trailing edge; under reduced motion,
// or while hidden, the new card simply takes the old one's place. The
// current plate comes first among the card's children, so a search for one
// of its named parts finds the current card's, not the leaving one's.
Item {
    id: root

    required property StudyStore store
    required property StudyScreenModel screen
    property bool sealShown: true
    property real flipAngle: 0
    property real dragX: 0
    readonly property bool flipped: screen.isFlipped(flipAngle)
    // The card shown and its number in the session.
    property var card: ({})
    property int number: 0
    // The plate that shows the card, and the other one (made when first
    // needed, with the card it is to show: a face laid out without a card
    // and given one later may leave a header chip out of place).
    property FlipCardPlate plate: null
    property FlipCardPlate otherPlate: null
    readonly property Item front: plate ? plate.front : null
    readonly property Item back: plate ? plate.back : null
    // How far the card stands from its resting place while it comes in.
    readonly property real slideX: plate ? plate.x : 0
    // The session has not yet settled around a card just shown: it takes
    // the face its phase calls for at once.
    property bool settling: false
    // How far down the stage the card's place stands. The stage's column
    // moves it when a grade gives the rating bar's room to "Flip card"; a
    // plate that leaves keeps the height it rested at.
    property real placeY: 0

    signal pronounceRequested(string text)

    objectName: "flipCard"
    implicitWidth: 640
    implicitHeight: plate ? plate.implicitHeight : 0

    // Shows the session's current card: on the other plate when it is
    // another card than the one shown.
    function takeCard() {
        const next = store.currentCard
        const leaving = (next.itemKey || "") !== (card.itemKey || "") ? plate : null
        if (leaving)
            keep(leaving)
        card = next
        number = store.doneCount + 1
        if (!leaving)
            return
        swap.stop()
        turn.stop()
        touch.stopSpring()
        dragX = 0
        plate = otherPlate ?? newPlate()
        otherPlate = leaving
        show(plate)
        settling = true
        Qt.callLater(root.settle)
        followPhase()
        if (QVMotion.reduceMotion || !root.visible || (leaving.card.itemKey || "").length === 0
                || (next.itemKey || "").length === 0)
            return
        swap.leaving = leaving
        swap.start()
    }

    function takeNumber() {
        number = store.doneCount + 1
    }

    function settle() {
        settling = false
    }

    function newPlate(): FlipCardPlate {
        return plateComponent.createObject(liveLayer, {
            card: root.card, number: root.number, flipAngle: root.flipAngle, sealShown: root.sealShown,
            width: root.width, height: root.height
        })
    }

    // The plate shows the card shown, at rest, its back from the top: a
    // plate that showed this card before (the card an undo brings back)
    // shows it as new.
    function show(shown: FlipCardPlate) {
        shown.parent = liveLayer
        shown.visible = true
        shown.x = 0
        shown.y = 0
        shown.opacity = 1
        shown.width = Qt.binding(() => root.width)
        shown.height = Qt.binding(() => root.height)
        shown.card = Qt.binding(() => root.card)
        shown.number = Qt.binding(() => root.number)
        shown.flipAngle = Qt.binding(() => root.flipAngle)
        shown.dragX = Qt.binding(() => root.dragX)
        shown.sealShown = Qt.binding(() => root.sealShown)
        shown.back.openAtTop()
    }

    // The plate keeps what it shows, at its size, where it rested.
    function keep(kept: FlipCardPlate) {
        const top = root.placeY + kept.y
        kept.card = kept.card
        kept.number = kept.number
        kept.flipAngle = kept.flipAngle
        kept.dragX = kept.dragX
        kept.sealShown = kept.sealShown
        kept.width = kept.width
        kept.height = kept.height
        kept.parent = leavingLayer
        kept.y = Qt.binding(() => top - root.placeY)
        kept.visible = Qt.binding(() => swap.running && swap.leaving === kept)
    }

    // Turns the card to the face its phase calls for.
    function followPhase() {
        const target = screen.cardAngle
        // A turn under way is stopped even when the angle already stands at
        // the target: it would carry the card on to the face it was heading for.
        turn.stop()
        if (flipAngle === target)
            return
        if (QVMotion.reduceMotion || settling) {
            flipAngle = target
        } else {
            turn.to = target
            turn.start()
        }
    }

    Connections {
        target: root.screen

        function onCardAngleChanged() {
            root.followPhase()
        }
    }
    Connections {
        target: root.store

        function onQueueChanged() {
            root.takeCard()
            root.dragX = 0
            root.followPhase()
        }
        // A grade counts the card done before the next one is current: the
        // number is taken once the session has settled, so the graded card
        // leaves with its own.
        function onDoneCountChanged() {
            Qt.callLater(root.takeNumber)
        }
    }
    Component.onCompleted: {
        card = store.currentCard
        number = store.doneCount + 1
        flipAngle = screen.cardAngle
        plate = newPlate()
        show(plate)
    }

    NumberAnimation {
        id: turn

        target: root
        property: "flipAngle"
        duration: QVMotion.flipDuration
        easing: QVMotion.flip
    }

    // Clicks turn the card; drags swipe it. Under the faces' buttons.
    FlipCardTouch {
        id: touch

        anchors.fill: parent
        card: root
        screen: root.screen
    }

    Item {
        id: liveLayer

        anchors.fill: parent
    }
    Item {
        id: leavingLayer

        anchors.fill: parent
        enabled: false
    }

    Component {
        id: plateComponent

        FlipCardPlate {
            screen: root.screen
            onPronounceRequested: text => root.pronounceRequested(text)
        }
    }

    QVCardSwap {
        id: swap

        incoming: root.plate
        distance: root.width
    }
}
