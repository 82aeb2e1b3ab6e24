import QtQuick
import Tanviro.Design
import QtQuick.Shapes

// The decorative ring: an open circle in the accent colour that turns once
// per period, and stays still under reduced motion.
Item {
    id: root

    property real size: 200
    property real period: 120
    readonly property real lineWidth: 0.05 * size

    width: size
    height: size
    opacity: 0.10
    Accessible.ignored: true

    Shape {
        id: ring

        anchors.fill: parent

        ShapePath {
            strokeColor: QVColor.accent
            strokeWidth: root.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.MiterJoin

            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: (root.size - root.lineWidth) / 2
                radiusY: (root.size - root.lineWidth) / 2
                // The arc from 0.06 to 0.94 of the circle, starting at 3 o'clock.
                startAngle: 0.06 * 360
                sweepAngle: 0.88 * 360
            }
        }

        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: root.period * 1000
            loops: Animation.Infinite
            running: !QVMotion.reduceMotion
        }
    }
}
