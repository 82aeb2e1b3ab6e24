import QtQuick
import Tanviro.Design

// The count capsule of a list column's header: a short text in the accent
// colour on a faint accent capsule.
Rectangle {
    id: root

    property string text

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: QVColor.alpha(QVColor.accent, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: label

        objectName: "countBadgeText"
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.DemiBold
        color: QVColor.accent
    }
}
