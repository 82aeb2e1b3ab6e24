import QtQuick

// The seal: a glyph on a rounded square of the seal colour.
Rectangle {
    id: root

    property string glyph: "学"
    property real size: 22

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    radius: 0.22 * size
    color: QVColor.seal
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: root.glyph
        textFormat: Text.PlainText
        color: QVColor.accentInk
        font.family: QVType.japaneseSerif
        font.pixelSize: 0.62 * root.size
        font.weight: Font.DemiBold
    }
}
