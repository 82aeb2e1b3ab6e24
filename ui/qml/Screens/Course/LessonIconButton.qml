import QtQuick
import Tanviro.Design

// A plain symbol button of the lesson screens: the symbol in `tint`,
// centred in a frame that takes taps as a whole; `text` is its
// accessibility label. Space or Return presses it.
QVTactileButton {
    id: root

    property string symbol
    property real symbolSize: 17
    property color tint: QVColor.action
    property real frame: 32

    implicitWidth: frame
    implicitHeight: frame

    background: Item {
        QVFocusRing {
            control: root
            radius2: root.frame / 2
        }
    }
    contentItem: Item {
        QVIcon {
            anchors.centerIn: parent
            symbol: root.symbol
            size: root.symbolSize
            color: root.tint
        }
    }
}
