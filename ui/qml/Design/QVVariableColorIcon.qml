import QtQuick
import Tanviro.Design

// A layered icon with the repeating, iterative variable-colour effect: its
// base stays lit while its layers ("layer1" outwards, in the icon's folder
// of layers) light one after another, the others dimmed. It moves in
// discrete steps, a few a second, so the scene is drawn again only at those
// steps. Still and wholly lit while `running` is off or hidden, and under
// reduced motion.
Item {
    id: root

    property string symbol
    property int layers: 3
    property real size: 17
    property color color: QVColor.ink
    property bool running: true
    // The layer lit at the current step (1 is the innermost); 0 lights all.
    property int litLayer: 0
    readonly property bool stepping: running && visible && !QVMotion.reduceMotion

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true
    onSteppingChanged: litLayer = stepping ? 1 : 0
    Component.onCompleted: litLayer = stepping ? 1 : 0

    Timer {
        interval: 300
        repeat: true
        running: root.stepping
        onTriggered: root.litLayer = root.litLayer % root.layers + 1
    }

    QVIcon {
        symbol: root.symbol + "/base"
        size: root.size
        color: root.color
    }
    Repeater {
        model: root.layers

        QVIcon {
            required property int index

            symbol: root.symbol + "/layer" + (index + 1)
            size: root.size
            color: root.color
            opacity: root.litLayer === 0 || root.litLayer === index + 1 ? 1 : 0.3
        }
    }
}
