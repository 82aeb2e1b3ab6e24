import QtQuick

// The window and screen background.
Rectangle {
    id: root

    color: QVColor.canvas
}
