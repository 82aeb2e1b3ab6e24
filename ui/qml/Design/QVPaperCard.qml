import QtQuick

// The paper card surface: a filled rounded rectangle with a 1 px border drawn
// inside it and a soft shadow below. Content goes inside.
Item {
    id: root

    property real radius: QVRadius.card
    default property alias content: inner.data

    Rectangle {
        // The shadow: offset 1 px down, under the card.
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: root.radius
        color: QVColor.paperShadow
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: QVColor.surface
        border.width: 1
        border.color: QVColor.edge
    }
    Item {
        id: inner

        anchors.fill: parent
    }
}
