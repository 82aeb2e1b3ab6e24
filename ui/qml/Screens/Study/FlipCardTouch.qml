import QtQuick
import Tanviro

// The flash card's pointer: a click turns the card; a drag moves it
// sideways (the card's `dragX`, along the drag while it runs mostly
// sideways) and, released, hands the swipe to the session, which grades a
// turned card swiped far enough; the card then springs back to its place.
MouseArea {
    id: root

    required property Item card
    required property StudyScreenModel screen
    property point start
    property bool dragging: false

    // The card springs back no further: it stands where it is put.
    function stopSpring() {
        springBack.stop()
    }

    objectName: "cardTouch"
    preventStealing: true
    onPressed: mouse => {
        start = Qt.point(mouse.x, mouse.y)
        dragging = false
        springBack.stop()
    }
    onPositionChanged: mouse => {
        const dx = mouse.x - start.x
        const dy = mouse.y - start.y
        if (!dragging && Math.hypot(dx, dy) >= 10)
            dragging = true
        if (dragging && Math.abs(dx) > Math.abs(dy))
            card.dragX = dx
    }
    onReleased: mouse => {
        if (!dragging)
            return
        screen.swipeEnded(mouse.x - start.x, mouse.y - start.y)
        springBack.restart()
    }
    onClicked: {
        if (!dragging)
            screen.reveal()
    }

    NumberAnimation {
        id: springBack

        target: root.card
        property: "dragX"
        to: 0
        duration: 300
        easing.type: Easing.OutCubic
    }
}
