import QtQuick
import Tanviro
import Tanviro.Design

// The lesson player's card in place. When the player moves to another card,
// the new one comes in from the trailing edge while fading in and the old one
// leaves towards the leading edge while fading out, forward or back alike;
// under reduced motion the card is simply replaced.
Item {
    id: root

    required property LessonFocusModel player
    // The card shown before the latest move (the one that leaves).
    property var shownCard: ({})

    function move() {
        const previous = root.shownCard
        root.shownCard = root.player.current
        if (QVMotion.reduceMotion || !root.visible || previous.itemKey === undefined
                || previous.itemKey === root.shownCard.itemKey) {
            slide.stop()
            return
        }
        slide.stop()
        leavingCard.card = previous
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

    LessonFocusCard {
        id: leavingCard

        objectName: "focus-card-leaving"
        width: root.width
        y: (root.height - height) / 2
        height: implicitHeight
        visible: slide.running
        enabled: false
        player: root.player
        card: ({})
        Accessible.ignored: true
    }
    LessonFocusCard {
        id: live

        width: root.width
        height: root.height
        player: root.player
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
