import QtQuick
import Tanviro.Design

// A timed game's round timer: a 6 px capsule whose fill, from the leading
// edge, follows the time left (in percent) with a short linear animation,
// green above half, ochre above a quarter, then the accent.
Rectangle {
    id: root

    property real timeLeft: 100
    // "matcha", "ochre" or "accent".
    property string colourName: "matcha"

    implicitHeight: 6
    radius: height / 2
    color: QVColor.surface

    Rectangle {
        objectName: "timerFill"
        height: parent.height
        radius: height / 2
        width: Math.max(0, root.timeLeft) * root.width / 100
        color: root.colourName === "matcha" ? QVColor.matcha
            : root.colourName === "ochre" ? QVColor.ochre : QVColor.accent

        Behavior on width {
            NumberAnimation {
                duration: 100
                easing.type: Easing.Linear
            }
        }
    }
}
