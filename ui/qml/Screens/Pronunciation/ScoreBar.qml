import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One sub-score: its label, a capsule track filled to value / 100 of its
// width in the action colour, and the value.
RowLayout {
    id: root

    property string label
    property int value

    Layout.fillWidth: true
    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + value

    Text {
        Layout.preferredWidth: 52
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: QVType.micro
        color: QVColor.ink
    }
    Rectangle {
        id: track

        Layout.fillWidth: true
        implicitHeight: 6
        radius: height / 2
        color: QVColor.alpha(QVColor.inkSubtle, 0.15)

        Rectangle {
            objectName: "scoreFill"
            width: track.width * Math.max(0, Math.min(root.value, 100)) / 100
            height: parent.height
            radius: height / 2
            color: QVColor.action
        }
    }
    Text {
        Layout.preferredWidth: 28
        horizontalAlignment: Text.AlignRight
        text: qsTr("%1").arg(root.value)
        textFormat: Text.PlainText
        font: QVType.micro
        color: QVColor.inkSubtle
    }
}
