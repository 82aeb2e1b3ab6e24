import QtQuick
import Tanviro
import Tanviro.Design

// The 72 × 72 tile of a lesson kanji: its picture, filling the tile, when
// it has one and it has loaded; the serif glyph otherwise (no picture, still
// loading, or failed).
Rectangle {
    id: root

    required property string ch
    required property url source // empty for none
    readonly property bool pictureShown: picture.status === Image.Ready

    implicitWidth: 72
    implicitHeight: 72
    radius: QVRadius.control
    color: QVColor.glyphTile
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Character %1").arg(ch)

    Text {
        objectName: "kanjiTileGlyph"
        anchors.centerIn: parent
        visible: !root.pictureShown
        text: root.ch
        textFormat: Text.PlainText
        font: QVType.lessonGlyph
        color: QVColor.ink
    }
    QVRoundedImage {
        id: picture

        objectName: "kanjiTilePicture"
        anchors.fill: parent
        radius: QVRadius.control
        source: root.source
    }
}
