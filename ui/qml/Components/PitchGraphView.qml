pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Tanviro
import Tanviro.Design

// The pitch-accent pattern of one word: a dot per mora on the high or the
// low level, joined by a line that runs on to the particle's column, the
// kernel's dot larger in the accent colour, the moras written below and the
// particle written as "が". One element for assistive technologies, read as
// the moras with their levels. `info` is an analysis as the models give it.
Item {
    id: root

    property var info: ({})
    readonly property var geometry: PitchGraph.layout(info, width, height)

    implicitHeight: 72
    Accessible.role: Accessible.Graphic
    Accessible.name: PitchGraph.accessibilityText(info)

    Shape {
        objectName: "pitchLine"
        anchors.fill: parent
        visible: root.geometry.line.length > 0

        ShapePath {
            strokeColor: QVColor.action
            strokeWidth: 2.5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            miterLimit: 10

            PathPolyline {
                path: root.geometry.line
            }
        }
    }
    Repeater {
        model: root.geometry.dots

        Rectangle {
            required property var modelData

            objectName: "pitchDot"
            x: modelData.x - width / 2
            y: modelData.y - height / 2
            width: modelData.size
            height: modelData.size
            radius: width / 2
            color: modelData.kernel ? QVColor.accent : QVColor.action
        }
    }
    Repeater {
        model: root.geometry.moras

        Text {
            required property var modelData

            objectName: "pitchMora"
            x: modelData.x - implicitWidth / 2
            y: modelData.y - implicitHeight / 2
            text: modelData.text
            textFormat: Text.PlainText
            font: QVType.pitchMora
            color: QVColor.ink
            Accessible.ignored: true
        }
    }
    Text {
        objectName: "pitchParticle"
        x: root.geometry.mark.x - implicitWidth / 2
        y: root.geometry.mark.y - implicitHeight / 2
        text: root.geometry.mark.text
        textFormat: Text.PlainText
        font: QVType.pitchParticle
        color: QVColor.inkSubtle
        Accessible.ignored: true
    }
}
