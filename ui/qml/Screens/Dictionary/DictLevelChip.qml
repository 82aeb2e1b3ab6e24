import QtQuick
import Tanviro.Design

// One level chip of the dictionary: a capsule, filled while its level is
// the one searched, outlined otherwise.
QVTactileButton {
    id: root

    property bool active: false

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 12
    Accessible.checkable: true
    Accessible.checked: active

    background: Rectangle {
        radius: height / 2
        color: root.active ? QVColor.accent : "transparent"
        border.width: root.active ? 0 : 1
        border.color: QVColor.alpha(QVColor.inkSubtle, 0.3)

        QVFocusRing {
            control: root
            radius2: height / 2
        }
    }
    contentItem: Text {
        id: label

        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: QVType.caption.pixelSize
        font.weight: Font.Medium
        color: root.active ? QVColor.accentInk : QVColor.inkSubtle
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
