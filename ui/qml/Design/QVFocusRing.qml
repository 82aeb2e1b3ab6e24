import QtQuick

// The keyboard focus ring, drawn around its parent control while that
// control has visual (keyboard) focus.
Rectangle {
    id: root

    property Item control: parent
    property real radius2: QVRadius.control

    anchors.fill: parent
    anchors.margins: -3
    radius: radius2 + 3
    color: "transparent"
    border.width: 2
    border.color: QVColor.alpha(QVColor.accent, 0.8)
    visible: control !== null && control.visualFocus === true
}
