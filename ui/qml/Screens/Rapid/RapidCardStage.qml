import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The card stage: the shown card with up to two blank cards peeking out
// behind it. A drag moves and tilts the whole stack along one axis and lifts
// it; the run decides at the release (mark, step or nothing). A click shows
// the meaning (then moves on), a long press pauses or resumes. The badge over
// the stage's resting place tells what a vertical swipe will do or what was
// just marked. A new card (or kind filter) comes in from the trailing edge
// while the old one leaves towards the leading edge, forward or back alike.
Item {
    id: root

    required property RapidReviewSession session
    // Added to the stack's place while a new card slides in.
    property real slideX: 0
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
        slide.stop()
        if (!changed || QVMotion.reduceMotion || !root.visible || previous.itemKey === undefined)
            return
        leavingCard.card = previous
        slide.start()
    }

    objectName: "rapidStage"
    implicitHeight: Math.max(360, live.implicitHeight) + peek
    // Below it the card's own lines would overlap.
    Layout.minimumHeight: live.minimumHeight + peek
    Component.onCompleted: {
        root.shownCard = root.session.current
        root.shownIdentity = root.session.cardIdentity
    }

    Connections {
        target: root.session

        function onCurrentChanged() {
            root.replaceCard()
        }
    }

    // The card's resting place, centred in the room the column leaves.
    Item {
        id: frame

        width: root.width
        height: root.cardHeight
        y: (root.height - root.peek - root.cardHeight) / 2

        RapidCard {
            id: leavingCard

            width: root.width
            height: root.cardHeight
            visible: slide.running
            enabled: false
            session: root.session
            card: ({})
            Accessible.ignored: true
        }

        Item {
            id: stack

            objectName: "rapidStack"
            width: root.width
            height: root.cardHeight
            x: root.session.dragX + root.slideX
            y: root.session.dragY
            rotation: root.session.dragX / 40

            QVLift {
                anchors.fill: parent
                lifted: Math.abs(root.session.dragX) > 4 || Math.abs(root.session.dragY) > 4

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
