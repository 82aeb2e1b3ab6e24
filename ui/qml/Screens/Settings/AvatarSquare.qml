import QtQuick
import Tanviro.Design

// The account's picture in a rounded accent square: the image once it has
// loaded from `source`, else (no address, loading, failure) the 学 emblem.
Rectangle {
    id: root

    property url source

    implicitWidth: 52
    implicitHeight: 52
    radius: QVRadius.card
    color: QVColor.accent
    Accessible.ignored: true

    Text {
        objectName: "avatarEmblem"
        anchors.centerIn: parent
        visible: picture.status !== Image.Ready
        text: "学"
        font.family: QVType.japaneseSerif
        font.pixelSize: 26
        font.weight: Font.Bold
        color: QVColor.accentInk
    }
    QVRoundedImage {
        id: picture

        anchors.fill: parent
        radius: root.radius
        source: root.source
    }
}
