import QtQuick

// The box of a text field or a text area: the rounded border on the surface,
// drawn in the accent while `control` has the keys.
Rectangle {
    required property Item control

    radius: QVRadius.control
    color: QVColor.surface
    border.width: 1
    border.color: control.activeFocus ? QVColor.accent : QVColor.alpha(QVColor.inkSubtle, 0.45)
}
