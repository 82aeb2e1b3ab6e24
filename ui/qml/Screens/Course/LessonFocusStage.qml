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
        leaving.card = previous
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
        id: leaving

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

    ParallelAnimation {
        id: slide

        NumberAnimation {
            target: live
            property: "x"
            from: root.width
            to: 0
            duration: QVMotion.cardSlideDuration
            easing: QVMotion.cardSlide
        }
        NumberAnimation {
            target: live
            property: "opacity"
            from: 0
            to: 1
            duration: QVMotion.cardSlideDuration
            easing: QVMotion.cardSlide
        }
        NumberAnimation {
            target: leaving
            property: "x"
            from: 0
            to: -root.width
            duration: QVMotion.cardSlideDuration
            easing: QVMotion.cardSlide
        }
        NumberAnimation {
            target: leaving
            property: "opacity"
            from: 1
            to: 0
            duration: QVMotion.cardSlideDuration
            easing: QVMotion.cardSlide
        }
        // A move cut short leaves the new card in place.
        onStopped: {
            live.x = 0
            live.opacity = 1
        }
    }
}
