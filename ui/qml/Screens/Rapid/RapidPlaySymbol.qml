import QtQuick
import Tanviro.Design

// The play/pause button's symbol: pause in ink while the run moves, play in
// the accent colour while it stands. A change replaces it: the symbol shown
// shrinks and fades out as the new one grows and fades in, over the snappy
// spring; under reduced motion, or while hidden, the new one stands at once.
Item {
    id: root

    property bool playing: false

    implicitWidth: 24
    implicitHeight: 24

    function symbolFor(moving: bool): string {
        return moving ? "pause.fill" : "play.fill"
    }

    function colourFor(moving: bool): color {
        return moving ? QVColor.ink : QVColor.accent
    }

    onPlayingChanged: {
        // The symbol leaves as it is drawn, also when it was still coming in.
        replace.stop()
        leaving.symbol = symbolFor(!playing)
        leaving.color = Qt.binding(() => colourFor(!playing))
        leaving.scale = shown.scale
        leaving.opacity = shown.opacity
        if (QVMotion.reduceMotion || !visible) {
            shown.scale = 1
            shown.opacity = 1
            return
        }
        shown.scale = 0.5
        shown.opacity = 0
        replace.start()
    }

    QVIcon {
        id: leaving

        objectName: "rapidLeavingSymbol"
        anchors.centerIn: parent
        size: 24
        visible: replace.running
    }
    QVIcon {
        id: shown

        objectName: "rapidPlaySymbol"
        anchors.centerIn: parent
        symbol: root.symbolFor(root.playing)
        size: 24
        color: root.colourFor(root.playing)
    }

    ParallelAnimation {
        id: replace

        NumberAnimation {
            target: shown
            properties: "scale,opacity"
            to: 1
            duration: QVMotion.snappyDuration
            easing: QVMotion.snappy
        }
        NumberAnimation {
            target: leaving
            property: "scale"
            to: 0.5
            duration: QVMotion.snappyDuration
            easing: QVMotion.snappy
        }
        NumberAnimation {
            target: leaving
            property: "opacity"
            to: 0
            duration: QVMotion.snappyDuration
            easing: QVMotion.snappy
        }
    }
}
