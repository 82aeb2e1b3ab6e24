import QtQuick
import Qt5Compat.GraphicalEffects

// An image loaded asynchronously, scaled by `fillMode` (to fill, unless a
// screen asks to fit it) and clipped to a rounded rectangle of `radius`: the
// frame's when the image fills it, the drawn image's when it is fitted
// within. Shows nothing until it has loaded.
Item {
    id: root

    property alias source: image.source
    property alias fillMode: image.fillMode
    property real radius: QVRadius.card
    readonly property alias status: image.status

    Image {
        id: image

        anchors.fill: parent
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        visible: false
    }
    Item {
        id: mask

        anchors.fill: parent
        visible: false

        Rectangle {
            readonly property bool fitted: image.fillMode === Image.PreserveAspectFit

            anchors.centerIn: parent
            width: fitted ? image.paintedWidth : parent.width
            height: fitted ? image.paintedHeight : parent.height
            radius: root.radius
        }
    }
    OpacityMask {
        anchors.fill: parent
        source: image
        maskSource: mask
        visible: image.status === Image.Ready
    }
}
