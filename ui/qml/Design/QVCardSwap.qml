import QtQuick
import Tanviro.Design

// The change of card: the new card comes in from the trailing edge while it
// fades in, and the old one leaves towards the leading edge while it fades
// out, both on the card-swap spring unless told another (`duration`,
// `easing`). The new card's shift is
// `offsetTarget`'s `offsetProperty` (its own x unless told otherwise); the
// old one moves by its x. A change cut short (stop()) leaves the new card in
// place. Callers do not start it under reduced motion: then a card simply
// takes the other's place.
ParallelAnimation {
    id: root

    property Item incoming
    property QtObject offsetTarget: incoming
    property string offsetProperty: "x"
    property Item leaving
    // How far each card travels: the width of the stage.
    property real distance
    property int duration: QVMotion.cardSwapDuration
    property var easing: QVMotion.cardSwap

    NumberAnimation {
        target: root.offsetTarget
        property: root.offsetProperty
        from: root.distance
        to: 0
        duration: root.duration
        easing: root.easing
    }
    NumberAnimation {
        target: root.incoming
        property: "opacity"
        from: 0
        to: 1
        duration: root.duration
        easing: root.easing
    }
    NumberAnimation {
        target: root.leaving
        property: "x"
        from: 0
        to: -root.distance
        duration: root.duration
        easing: root.easing
    }
    NumberAnimation {
        target: root.leaving
        property: "opacity"
        from: 1
        to: 0
        duration: root.duration
        easing: root.easing
    }

    onStopped: {
        if (root.offsetTarget)
            root.offsetTarget[root.offsetProperty] = 0
        if (root.incoming)
            root.incoming.opacity = 1
    }
}
