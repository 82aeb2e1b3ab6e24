import QtQuick
import QtQuick.Controls

// The primary (prominent) button: the label in body semibold on the accent
// fill, after an optional symbol; while `busy`, a spinner in its place (the
// button keeps its size). Disabled, it is not faded: a grey fill under the
// secondary ink keeps its label readable.
QVTactileButton {
    id: root

    property color tint: QVColor.accent
    property string symbol
    property bool busy: false

    implicitWidth: Math.max(120, label.implicitWidth + 32)
    implicitHeight: label.implicitHeight + 16 + 8
    opacity: pressed ? 0.85 : 1

    background: Rectangle {
        radius: QVRadius.control
        color: root.enabled ? root.tint : QVColor.disabledFill
        border.width: root.enabled ? 0 : 1
        border.color: QVColor.edge

        QVFocusRing {
            control: root
        }
    }
    contentItem: QVButtonLabel {
        id: label

        symbol: root.symbol
        text: root.text
        // Its text and symbol give way to the spinner, which is its child
        // and so stays opaque.
        color: root.busy ? "transparent" : root.enabled ? QVColor.accentInk : QVColor.inkSubtle

        BusyIndicator {
            objectName: "buttonSpinner"
            anchors.centerIn: parent
            height: parent.height
            width: height
            visible: root.busy
            running: root.busy
        }
    }
}
