pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects
import Tanviro
import Tanviro.Design

// The stroke-order diagram of one kanji: the document's drawing on a white
// page (the documents are drawn for one), its strokes drawing themselves one
// after the other, again from the first whenever `replayToken` changes. The
// document is loaded once, from the first `url`; a failed load says so in
// the frame. Its width is the caller's; the height keeps 11:13.
Item {
    id: root

    property url url
    property int replayToken
    readonly property StrokeOrderModel model: strokes

    implicitWidth: 320
    implicitHeight: width * 13 / 11
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Stroke order")

    StrokeOrderModel {
        id: strokes

        url: root.url
        replayToken: root.replayToken
        frameSize: Qt.size(root.width, root.height)
    }

    Item {
        id: frame

        anchors.fill: parent
        // Multisampled for smooth stroke edges, and clipped to the page's
        // rounded corners, where the scene graph has shaders.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: frame.width
                height: frame.height
                radius: QVRadius.card
            }
        }

        Rectangle {
            // A failed load has no page to show: the frame stays, in the theme.
            readonly property bool failed: strokes.status === StrokeOrderModel.Failed

            anchors.fill: parent
            radius: QVRadius.card
            color: failed ? QVColor.surface : QVColor.paper
            border.width: failed ? 1 : 0
            border.color: QVColor.edge
        }
        StrokeBackdrop {
            anchors.fill: parent
            model: strokes
            radius: QVRadius.card
        }
        Repeater {
            model: strokes

            delegate: Shape {
                id: stroke

                required property int index
                required property var paths
                required property color strokeColor
                required property real strokeWidth
                required property int capStyle
                required property int joinStyle

                objectName: "stroke" + index
                width: frame.width
                height: frame.height

                ShapePath {
                    fillColor: "transparent"
                    strokeColor: stroke.strokeColor
                    strokeWidth: stroke.strokeWidth
                    capStyle: stroke.capStyle
                    joinStyle: stroke.joinStyle

                    PathMultiline {
                        paths: stroke.paths
                    }
                }
            }
        }
    }
    Text {
        objectName: "strokeOrderFailed"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: strokes.status === StrokeOrderModel.Failed
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("No stroke diagram.")
        font: QVType.note
        color: QVColor.inkSubtle
    }
}
