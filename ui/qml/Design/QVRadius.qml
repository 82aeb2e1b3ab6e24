pragma Singleton
import QtQuick

// Corner radii. `badge` is infinite: QVCapsule draws it as a capsule.
QtObject {
    readonly property real badge: Infinity
    readonly property real control: 7
    readonly property real card: 10
    readonly property real modal: 14
}
