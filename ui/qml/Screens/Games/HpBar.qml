import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One hit-point bar of the battle: its label over a 10 px capsule filled,
// from the leading edge, to the hit points (out of 100). No number is shown.
ColumnLayout {
    id: root

    property string label
    property int hp: 100
    property color fillColour: QVColor.matcha

    spacing: 4

    Text {
        text: root.label
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.inkSubtle
    }
    Rectangle {
        objectName: "hp-" + root.label
        Layout.fillWidth: true
        implicitHeight: 10
        radius: 5
        color: QVColor.surface
        Accessible.role: Accessible.ProgressBar
        Accessible.name: root.label

        Rectangle {
            objectName: "hpFill"
            height: parent.height
            radius: 5
            width: Math.max(0, root.hp) * parent.width / 100
            color: root.fillColour

            Behavior on width {
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
}
