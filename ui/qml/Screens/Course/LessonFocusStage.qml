import QtQuick
import Tanviro
import Tanviro.Design

// The lesson player's card in place. When the player moves to another card,
// the new one comes in from the trailing edge while fading in and the old one
// leaves towards the leading edge while fading out, forward or back alike;
// under reduced motion the card is simply replaced. The old card leaves from
// where the learner last saw it, however far the card was scrolled: it is
// drawn in `viewport`, the frame of the view that scrolls the stage, so the
// view may open the new card at its top at once.
Item {
    id: root

    required property LessonFocusModel player
    required property Item viewport
    // The card on the stage: the player's current one, taken once the old
    // one's place is kept. A view that scrolls the stage follows its key.
    property var shownCard: ({})
    readonly property string shownKey: shownCard.itemKey ?? ""

    function move() {
        const previous = root.shownCard
        const next = root.player.current
        slide.stop()
        if (QVMotion.reduceMotion || !root.visible || previous.itemKey === undefined
                || previous.itemKey === next.itemKey) {
            root.shownCard = next
            return
        }
        const at = live.mapToItem(root.viewport, 0, 0)
        leavingPlace.x = at.x
        leavingPlace.y = at.y
        leavingCard.card = previous
        root.shownCard = next
        slide.start()
    }

    implicitWidth: live.implicitWidth
    implicitHeight: live.implicitHeight
    Component.onCompleted: root.shownCard = root.player.current

    Connections {
        target: root.player

        function onIndexChanged() {
            root.move()
        }
    }

    // The old card's place in the viewport, under the view's content.
    Item {
        id: leavingPlace

        parent: root.viewport
        z: -1
        width: root.width
        height: leavingCard.height
        visible: slide.running

        LessonFocusCard {
            id: leavingCard

            objectName: "focus-card-leaving"
            width: parent.width
            height: implicitHeight
            enabled: false
            player: root.player
            card: ({})
            Accessible.ignored: true
        }
    }
    LessonFocusCard {
        id: live

        width: root.width
        height: root.height
        player: root.player
        card: root.shownCard
    }

    QVCardSwap {
        id: slide

        incoming: live
        leaving: leavingCard
        distance: root.width
        duration: QVMotion.cardSlideDuration
        easing: QVMotion.cardSlide
    }
}
