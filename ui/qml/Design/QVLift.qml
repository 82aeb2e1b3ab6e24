import QtQuick
import Qt5Compat.GraphicalEffects
import Tanviro.Design

// The lift: while `lifted`, the content grows to 102 % about its centre (not
// under reduced motion) and casts a soft shadow 8 px below; both spring back
// with the snappy spring when it drops. The content is drawn as it is, never
// through the effect: it stays whole and fully opaque in every frame, only
// the shadow behind it fades in and out (and where effects are not drawn at
// all, the content still is).
Item {
    id: root

    property bool lifted: false
    default property alias content: inner.data

    implicitWidth: inner.childrenRect.width
    implicitHeight: inner.childrenRect.height

    Item {
        id: lift

        // 0 flat, 1 lifted: the shadow's strength, radius and offset.
        property real shadow: root.lifted ? 1 : 0

        objectName: "liftContent"
        width: root.width
        height: root.height
        scale: root.lifted && !QVMotion.reduceMotion ? 1.02 : 1

        // The content's outline in the shadow's colour, blurred below it.
        ColorOverlay {
            id: outline

            anchors.fill: inner
            source: inner
            color: Qt.rgba(QVColor.paperShadow.r, QVColor.paperShadow.g, QVColor.paperShadow.b, 1)
            visible: false
        }
        GaussianBlur {
            objectName: "liftShadow"
            y: 8 * lift.shadow
            width: inner.width
            height: inner.height
            visible: lift.shadow > 0
            opacity: QVColor.paperShadow.a * lift.shadow
            source: outline
            radius: 16 * lift.shadow
            samples: 33
            transparentBorder: true
        }
        Item {
            id: inner

            width: lift.width
            height: lift.height
        }

        Behavior on scale {
            NumberAnimation {
                duration: QVMotion.snappyDuration
                easing: QVMotion.snappy
            }
        }
        Behavior on shadow {
            NumberAnimation {
                duration: QVMotion.snappyDuration
                easing: QVMotion.snappy
            }
        }
    }
}
