import QtQuick
import Tanviro
import Tanviro.Design

// The flash card: the front and back faces of the current card on one
// turning plate. The angle follows the session's phase (180 revealed, 0 not)
// after every change: a new card takes it at once, the same card turns to
// it. A click turns the card; a drag moves it sideways and, released on a
// revealed card beyond 90 points, grades it.
Item {
    id: root

    required property StudyStore store
    required property StudyScreenModel screen
    property bool sealShown: true
    readonly property alias front: frontFace
    readonly property alias back: backFace
    property real flipAngle: screen.cardAngle
    property real dragX: 0
    property real slideX: 0
    // The card the angle was last set for; set by followPhase() alone, so a
    // change of card is seen whatever order the session's signals come in.
    property string shownKey
    readonly property bool flipped: screen.isFlipped(flipAngle)

    signal pronounceRequested(string text)

    objectName: "flipCard"
    implicitWidth: 640
    implicitHeight: Math.max(frontFace.implicitHeight, backFace.implicitHeight)

    function followPhase() {
        const target = screen.cardAngle
        if (store.currentItemKey !== shownKey) {
            // A new card (or an undone one) shows the face its phase calls for at once.
            shownKey = store.currentItemKey
            turn.stop()
            flipAngle = target
            slideIn.restart()
            return
        }
        // A turn under way is stopped even when the angle already stands at
        // the target: it would carry the card on to the face it was heading for.
        turn.stop()
        if (flipAngle === target)
            return
        if (QVMotion.reduceMotion) {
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
            root.followPhase()
        }
        function onDoneCountChanged() {
            root.dragX = 0
            root.followPhase()
        }
    }
    Component.onCompleted: {
        shownKey = store.currentItemKey
        flipAngle = screen.cardAngle
    }

    NumberAnimation {
        id: turn

        target: root
        property: "flipAngle"
        duration: QVMotion.flipDuration
        easing: QVMotion.flip
    }

    Item {
        id: plate

        width: root.width
        height: root.height
        x: root.dragX + root.slideX
        rotation: root.dragX / 45
        scale: Math.abs(root.dragX) > 4 ? 1.02 : 1
        transform: Rotation {
            origin.x: plate.width / 2
            origin.y: plate.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: root.flipAngle
        }

        Behavior on scale {
            NumberAnimation {
                duration: QVMotion.snappyDuration
                easing: QVMotion.snappy
            }
        }

        CardFace {
            id: frontFace

            objectName: "frontFace"
            anchors.fill: parent
            card: root.store.currentCard
            revealed: false
            index: root.store.doneCount + 1
            sealShown: root.sealShown
            opacity: root.flipped ? 0 : 1
            enabled: !root.flipped
            onSpeakRequested: text => root.screen.speakText(text)
            onPronounceRequested: text => root.pronounceRequested(text)
        }
        CardFace {
            id: backFace

            objectName: "backFace"
            anchors.fill: parent
            card: root.store.currentCard
            revealed: true
            index: root.store.doneCount + 1
            sealShown: true
            opacity: root.flipped ? 1 : 0
            enabled: root.flipped
            transform: Rotation {
                origin.x: backFace.width / 2
                origin.y: backFace.height / 2
                axis { x: 0; y: 1; z: 0 }
                angle: 180
            }
            onSpeakRequested: text => root.screen.speakText(text)
            onPronounceRequested: text => root.pronounceRequested(text)
        }

        // Clicks turn the card; drags swipe it. Under the face's buttons.
        MouseArea {
            id: touch

            property point start
            property bool dragging: false

            objectName: "cardTouch"
            anchors.fill: parent
            z: -1
            preventStealing: true
            onPressed: mouse => {
                start = mapToItem(root, mouse.x, mouse.y)
                dragging = false
                springBack.stop()
            }
            onPositionChanged: mouse => {
                const p = mapToItem(root, mouse.x, mouse.y)
                const dx = p.x - start.x
                const dy = p.y - start.y
                if (!dragging && Math.hypot(dx, dy) >= 10)
                    dragging = true
                if (dragging && Math.abs(dx) > Math.abs(dy))
                    root.dragX = dx
            }
            onReleased: mouse => {
                if (!dragging)
                    return
                const p = mapToItem(root, mouse.x, mouse.y)
                root.screen.swipeEnded(p.x - start.x, p.y - start.y)
                springBack.restart()
            }
            onClicked: {
                if (!dragging)
                    root.screen.reveal()
            }
        }
    }

    NumberAnimation {
        id: springBack

        target: root
        property: "dragX"
        to: 0
        duration: 300
        easing.type: Easing.OutCubic
    }

    // A new card slides in from the trailing side.
    ParallelAnimation {
        id: slideIn

        NumberAnimation {
            target: plate
            property: "opacity"
            from: 0
            to: 1
            duration: QVMotion.cardSwapDuration
            easing: QVMotion.cardSwap
        }
        NumberAnimation {
            target: root
            property: "slideX"
            from: QVMotion.reduceMotion ? 0 : 60
            to: 0
            duration: QVMotion.reduceMotion ? 0 : QVMotion.cardSwapDuration
            easing: QVMotion.cardSwap
        }
    }
}
