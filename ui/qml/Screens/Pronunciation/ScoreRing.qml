import QtQuick
import QtQuick.Shapes
import Tanviro.Design

// The overall score as a ring 64 across: a faint full circle, the score's
// share of it as an arc in the grade's colour that starts at the top and
// runs clockwise (none at 0), and the grade letter above the score.
Item {
    id: root

    property int score
    property string grade
    property color tint: QVColor.action
    readonly property real lineWidth: 6

    implicitWidth: 64
    implicitHeight: 64
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Grade %1, score %2").arg(grade).arg(score)

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: QVColor.alpha(QVColor.inkSubtle, 0.2)
            strokeWidth: root.lineWidth
            fillColor: "transparent"

            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.lineWidth) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
    Shape {
        objectName: "scoreArc"
        anchors.fill: parent
        visible: root.score > 0

        ShapePath {
            strokeColor: root.tint
            strokeWidth: root.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            // Angles run clockwise from three o'clock: -90 is the top.
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.lineWidth) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * Math.min(root.score, 100) / 100
            }
        }
    }
    Column {
        anchors.centerIn: parent

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.grade
            textFormat: Text.PlainText
            font: QVType.title
            color: root.tint
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("%1").arg(root.score)
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
