import QtQuick

// The glass card: a washi fill at 35 % in a rounded rectangle.
Rectangle {
    id: root

    radius: QVRadius.card
    color: QVColor.alpha(QVColor.washi, 0.35)
    border.width: 1
    border.color: QVColor.edge
}
