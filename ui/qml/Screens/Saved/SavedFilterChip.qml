import QtQuick
import Tanviro.Design

// One kind chip of the saved notebook: its title and its count, filled with
// the accent while selected, else outlined.
QVTactileButton {
    id: root

    property int index
    property string title
    property int count
    property bool selected

    objectName: "saved-filter-" + index
    text: qsTr("%1 · %2").arg(title).arg(count)
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: selected

    background: Rectangle {
        radius: height / 2
        color: root.selected ? QVColor.accent : "transparent"
        border.width: root.selected ? 0 : 1
        border.color: QVColor.alpha(QVColor.inkSubtle, 0.3)

        QVFocusRing {
            control: root
        }
    }
    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: QVType.caption.pixelSize
        font.weight: Font.Medium
        color: root.selected ? QVColor.accentInk : QVColor.inkSubtle
    }
}
