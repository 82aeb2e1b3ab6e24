import QtQuick
import Tanviro
import Tanviro.Design

// The floating window of passive cards: 420 × 500, frameless, above other
// windows, never taking the focus. Made once, at the first card; the
// controller places, shows and hides it. Each card gets a new view. Where
// nothing composites the desktop behind its rounded corners (X11 without a
// compositing manager), the card fills it opaque with square corners.
Window {
    id: root

    required property PassivePanelController controller

    width: 420
    height: 500
    minimumWidth: 420
    minimumHeight: 500
    maximumWidth: 420
    maximumHeight: 500
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    color: root.controller.composited ? "transparent" : QVColor.surface
    title: qsTr("Passive learning")

    Loader {
        id: cardSlot

        objectName: "passive-card-slot"
        anchors.fill: parent
        // A new view per card: the old one goes first, then the new one appears.
        active: false

        Connections {
            target: root.controller
            function onCardChanged() {
                cardSlot.active = false
                cardSlot.active = root.controller.cardNumber > 0
            }
        }
        Component.onCompleted: active = root.controller.cardNumber > 0

        sourceComponent: PassiveCardView {
            controller: root.controller
            radius: root.controller.composited ? QVRadius.modal : 0
        }
    }
}
