import QtQuick
import Tanviro.Design

// The staggered entrance: fades its content in, rising 12 px, after
// index × 40 ms; under reduced motion a plain 150 ms fade for every index.
Item {
    id: root

    property int index: 0
    property bool shown: false
    default property alias content: inner.data

    implicitWidth: inner.childrenRect.width
    implicitHeight: inner.childrenRect.height

    Item {
        id: inner

        width: root.width
        height: root.height
        opacity: root.shown ? 1 : 0
        y: root.shown || QVMotion.reduceMotion ? 0 : 12
    }

    SequentialAnimation {
        running: true

        PauseAnimation {
            duration: QVMotion.reduceMotion ? 0 : root.index * 40
        }
        ParallelAnimation {
            NumberAnimation {
                target: inner
                property: "opacity"
                to: 1
                duration: QVMotion.reduceMotion ? 150 : QVMotion.gentleDuration
                easing: QVMotion.reduceMotion ? Easing.OutQuad : QVMotion.gentle
            }
            NumberAnimation {
                target: inner
                property: "y"
                to: 0
                duration: QVMotion.reduceMotion ? 0 : QVMotion.gentleDuration
                easing: QVMotion.gentle
            }
        }
        ScriptAction {
            script: root.shown = true
        }
    }
}
