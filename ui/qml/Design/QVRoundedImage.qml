import QtQuick
import Qt5Compat.GraphicalEffects

// An image loaded asynchronously, scaled to fill and clipped to a rounded
// rectangle of `radius`. Shows nothing until it has loaded.
Item {
    id: root

    property alias source: image.source
    property real radius: QVRadius.card
    readonly property alias status: image.status

    Image {
        id: image

        anchors.fill: parent
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        visible: false
    }
    Rectangle {
        id: mask

        anchors.fill: parent
        radius: root.radius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: image
        maskSource: mask
        visible: image.status === Image.Ready
    }
}
