import QtQuick
import Tanviro.Design

// The change of card: the new card comes in from the trailing edge while it
// fades in, and the old one leaves towards the leading edge while it fades
// out, both on the card-swap spring. The new card's shift is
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

    NumberAnimation {
        target: root.offsetTarget
        property: root.offsetProperty
        from: root.distance
        to: 0
        duration: QVMotion.cardSwapDuration
        easing: QVMotion.cardSwap
    }
    NumberAnimation {
        target: root.incoming
        property: "opacity"
        from: 0
        to: 1
        duration: QVMotion.cardSwapDuration
        easing: QVMotion.cardSwap
    }
    NumberAnimation {
        target: root.leaving
        property: "x"
        from: 0
        to: -root.distance
        duration: QVMotion.cardSwapDuration
        easing: QVMotion.cardSwap
    }
    NumberAnimation {
        target: root.leaving
        property: "opacity"
        from: 1
        to: 0
        duration: QVMotion.cardSwapDuration
        easing: QVMotion.cardSwap
    }

    onStopped: {
        if (root.offsetTarget)
            root.offsetTarget[root.offsetProperty] = 0
        if (root.incoming)
            root.incoming.opacity = 1
    }
}
