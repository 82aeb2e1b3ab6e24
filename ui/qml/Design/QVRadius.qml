pragma Singleton
import QtQuick

// Corner radii. `badge` is infinite: a shape with it is a capsule (its radius
// clamped to half its height: `Math.min(QVRadius.badge, height / 2)`).
QtObject {
    readonly property real badge: Infinity
    readonly property real control: 7
    readonly property real card: 10
    readonly property real modal: 14
    // A selected word chip of an annotated text.
    readonly property real chip: 6
}
