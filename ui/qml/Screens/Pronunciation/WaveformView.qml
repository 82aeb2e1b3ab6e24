pragma ComponentBehavior: Bound
import QtQuick
import Tanviro
import Tanviro.Design

// The live input levels as thin bars, oldest on the left, centred in the
// width and on each other, 2 apart; a silent level still shows a 3-point
// stub, and loud levels stand taller than the view (nothing is clipped).
Item {
    id: root

    property LevelListModel levels

    implicitHeight: 40
    Accessible.ignored: true

    Row {
        anchors.centerIn: parent
        spacing: 2

        Repeater {
            objectName: "waveformBars"
            model: root.levels

            Rectangle {
                required property real barHeight

                objectName: "waveBar"
                anchors.verticalCenter: parent.verticalCenter
                width: 3
                height: barHeight
                radius: 1.5
                color: QVColor.accent
            }
        }
    }
}
