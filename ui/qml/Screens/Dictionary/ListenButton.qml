import QtQuick
import Tanviro.Design

// A plain speaker button of the lookup tools; `text` is its spoken name.
QVTactileButton {
    id: root

    property real iconSize: 16

    implicitWidth: iconSize + 8
    implicitHeight: iconSize + 8
    contentItem: QVIcon {
        symbol: "speaker.wave.2.fill"
        size: root.iconSize
        color: QVColor.action
    }
    background: Item {
        QVFocusRing {
            control: root
        }
    }
}
