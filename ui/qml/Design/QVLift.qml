import QtQuick
import Qt5Compat.GraphicalEffects
import Tanviro.Design

// The lift: while `lifted`, the content grows to 102 % about its centre (not
// under reduced motion) and casts a soft shadow 8 px below; both spring back
// with the snappy spring when it drops.
Item {
    id: root

    property bool lifted: false
    default property alias content: inner.data

    implicitWidth: inner.childrenRect.width
    implicitHeight: inner.childrenRect.height

    Item {
        id: inner

        // 0 flat, 1 lifted: the shadow's strength, radius and offset.
        property real shadow: root.lifted ? 1 : 0

        objectName: "liftContent"
        width: root.width
        height: root.height
        scale: root.lifted && !QVMotion.reduceMotion ? 1.02 : 1
        layer.enabled: shadow > 0
        layer.effect: DropShadow {
            color: QVColor.paperShadow
            opacity: inner.shadow
            radius: 16 * inner.shadow
            samples: 33
            verticalOffset: 8 * inner.shadow
            transparentBorder: true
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
