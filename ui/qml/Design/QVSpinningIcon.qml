import QtQuick
import Tanviro.Design

// An icon that turns steadily while `spinning` (not under reduced motion)
// and stands upright again when it stops.
QVIcon {
    id: root

    property bool spinning: false

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1200
        loops: Animation.Infinite
        running: root.spinning && !QVMotion.reduceMotion
        onStopped: root.rotation = 0
    }
}
