import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The card stage: the shown card with up to two blank cards peeking out
// behind it. A drag moves and tilts the whole stack along one axis and lifts
// it; the run decides at the release (mark, step or nothing). A click shows
// the meaning (then moves on), a long press pauses or resumes. The badge over
// the stage's resting place tells what a vertical swipe will do or what was
// just marked. Let go short of every threshold, the stack springs back to
// rest. A new card (or kind filter) comes in from the trailing edge showing
// its hint, however far the run had gone with the old one, while the old one
// leaves towards the leading edge from where it was let go, as it was shown,
// forward or back alike. Under reduced motion each simply takes its place.
Item {
    id: root

    required property RapidReviewSession session
    // Added to the stack's place while a new card slides in.
    property real slideX: 0
    // The stack's drag offset as drawn: the run's while the pointer moves
    // it, then springing back to rest.
    property real dragX: 0
    property real dragY: 0
    property var shownCard: ({})
    property string shownIdentity
    // The blank cards behind peek out this far below the shown one.
    readonly property real peek: 2
    // The card is at least 360 high where the column leaves that much, else
    // as high as it leaves; taller when its content needs it and the column
    // has the room.
    readonly property real cardHeight: Math.min(height - peek, Math.max(Math.min(360, height - peek),
                                                                         live.implicitHeight))

    function replaceCard() {
        const previous = root.shownCard
        root.shownCard = root.session.current
        const changed = root.shownIdentity !== root.session.cardIdentity
        root.shownIdentity = root.session.cardIdentity
        if (!changed)
            return
        slide.stop()
        const slides = !QVMotion.reduceMotion && root.visible && previous.itemKey !== undefined
        if (slides) {
            leavingCard.card = previous
            leavingCard.showAnswer(live.revealed)
            leavingCard.timeFraction = live.timeFraction
            leavingPlace.x = root.dragX
            leavingPlace.y = root.dragY
            leavingPlace.rotation = root.dragX / 40
        }
        // The run hides the meaning of every card it moves to.
        live.showAnswer(false)
        settle.stop()
        root.dragX = root.session.dragX
        root.dragY = root.session.dragY
        if (slides)
            slide.start()
    }

    // Follows the run's drag offset; once it is back to rest, springs there.
    function followDrag() {
        settle.stop()
        const atRest = root.session.dragX === 0 && root.session.dragY === 0
        if (atRest && !QVMotion.reduceMotion && root.visible) {
            settle.start()
            return
        }
        root.dragX = root.session.dragX
        root.dragY = root.session.dragY
    }

    objectName: "rapidStage"
    implicitHeight: Math.max(360, live.implicitHeight) + peek
    // Below it the card's own lines would overlap.
    Layout.minimumHeight: live.minimumHeight + peek
    Component.onCompleted: {
        root.shownCard = root.session.current
        root.shownIdentity = root.session.cardIdentity
        live.showAnswer(root.session.revealed)
        root.dragX = root.session.dragX
        root.dragY = root.session.dragY
    }

    Connections {
        target: root.session

        function onCurrentChanged() {
            root.replaceCard()
        }
        function onRevealedChanged() {
            live.reveal(root.session.revealed)
        }
        function onDragChanged() {
            root.followDrag()
        }
    }

    // The card's resting place, centred in the room the column leaves.
    Item {
        id: frame

        width: root.width
        height: root.cardHeight
        y: (root.height - root.peek - root.cardHeight) / 2

        // The card that leaves, from where it was let go.
        Item {
            id: leavingPlace

            width: root.width
            height: root.cardHeight
            visible: slide.running
            enabled: false

            RapidCard {
                id: leavingCard

                objectName: "rapidLeavingCard"
                width: root.width
                height: root.cardHeight
                session: root.session
                card: ({})
                Accessible.ignored: true
            }
        }

        Item {
            id: stack

            objectName: "rapidStack"
            width: root.width
            height: root.cardHeight
            x: root.dragX + root.slideX
            y: root.dragY
            rotation: root.dragX / 40

            QVLift {
                anchors.fill: parent
                lifted: Math.abs(root.dragX) > 4 || Math.abs(root.dragY) > 4

                DeckLayer {
                    objectName: "rapidFarLayer"
                    width: stack.width
                    height: root.cardHeight
                    visible: root.session.layersBehind >= 2
                    scale: 0.9
                    y: 20
                    opacity: 0.35
                }
                DeckLayer {
                    objectName: "rapidNearLayer"
                    width: stack.width
                    height: root.cardHeight
                    visible: root.session.layersBehind >= 1
                    scale: 0.95
                    y: 10
                    opacity: 0.65
                }
                RapidCard {
                    id: live

                    objectName: "rapidCard"
                    width: stack.width
                    height: root.cardHeight
                    session: root.session
                    card: root.shownCard
                }
            }
        }

        DragHandler {
            id: drag

            property vector2d last

            target: null
            dragThreshold: 20
            onTranslationChanged: {
                if (!active)
                    return
                last = translation
                root.session.dragMoved(translation.x, translation.y)
            }
            onActiveChanged: {
                if (active)
                    last = Qt.vector2d(0, 0)
                else
                    root.session.dragEnded(last.x, last.y)
            }
        }
        TapHandler {
            objectName: "rapidCardTap"
            dragThreshold: 10
            longPressThreshold: 0.4
            onTapped: root.session.clickCard()
            onLongPressed: root.session.pressCard()
        }

        MarkBadge {
            objectName: "rapidBadge"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 14
            z: 1
            text: root.session.badgeText
            tint: root.session.badgeKnown ? QVColor.matcha : QVColor.sakura
        }
    }

    // The spring back to rest.
    ParallelAnimation {
        id: settle

        NumberAnimation {
            target: root
            property: "dragX"
            to: 0
            duration: QVMotion.cardSlideDuration
            easing: QVMotion.cardSlide
        }
        NumberAnimation {
            target: root
            property: "dragY"
            to: 0
            duration: QVMotion.cardSlideDuration
            easing: QVMotion.cardSlide
        }
    }

    QVCardSwap {
        id: slide

        incoming: stack
        offsetTarget: root
        offsetProperty: "slideX"
        leaving: leavingCard
        distance: root.width
    }

    component DeckLayer: Rectangle {
        radius: 12
        color: QVColor.surface
        border.width: 1
        border.color: QVColor.edge
    }
}
