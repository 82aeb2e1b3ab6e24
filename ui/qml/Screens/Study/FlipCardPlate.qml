import QtQuick
import Tanviro
import Tanviro.Design

// One card on the flash card's turning plate: its front and back faces,
// turned by `flipAngle` about the vertical axis, moved and tilted by a
// sideways drag (`dragX`) and lifted while dragged. It shows what it is
// given: the flash card ties it to the session's current card and, once
// that card has left, lets it keep what it showed on its way out.
Item {
    id: root

    required property StudyScreenModel screen
    property var card: ({})
    // The card's number in the session.
    property int number: 0
    property real flipAngle: 0
    property real dragX: 0
    property bool sealShown: true
    readonly property bool flipped: screen.isFlipped(flipAngle)
    readonly property alias front: frontFace
    readonly property alias back: backFace

    signal pronounceRequested(string text)

    implicitWidth: 640
    implicitHeight: Math.max(frontFace.implicitHeight, backFace.implicitHeight)

    // Moved and tilted by the drag, and lifted beyond 4 px of it: the
    // design system's lift, its shadow cast by the turning plate as drawn.
    QVLift {
        objectName: "plateLift"
        width: root.width
        height: root.height
        x: root.dragX
        rotation: root.dragX / 45
        lifted: Math.abs(root.dragX) > 4

        Item {
            id: plate

            width: root.width
            height: root.height
            transform: Rotation {
                origin.x: plate.width / 2
                origin.y: plate.height / 2
                axis { x: 0; y: 1; z: 0 }
                angle: root.flipAngle
            }

            CardFace {
                id: frontFace

                objectName: "frontFace"
                anchors.fill: parent
                card: root.card
                revealed: false
                index: root.number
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
                card: root.card
                revealed: true
                index: root.number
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
        }
    }
}
