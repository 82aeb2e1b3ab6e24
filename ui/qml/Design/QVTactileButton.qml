import QtQuick
import Tanviro.Design

// A button with the pressed feel: 95 % size and 85 % opacity while pressed,
// sprung back on release (also under reduced motion).
QVButton {
    id: root

    scale: pressed ? 0.95 : 1
    opacity: enabled ? (pressed ? 0.85 : 1) : 0.45
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text

    Behavior on scale {
        NumberAnimation {
            duration: QVMotion.tactileDuration
            easing: QVMotion.tactile
        }
    }
}
