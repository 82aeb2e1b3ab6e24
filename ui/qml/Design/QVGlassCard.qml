import QtQuick

// The glass card: the glass fill in a rounded rectangle.
Rectangle {
    id: root

    radius: QVRadius.card
    color: QVColor.glass
    border.width: 1
    border.color: QVColor.edge
}
