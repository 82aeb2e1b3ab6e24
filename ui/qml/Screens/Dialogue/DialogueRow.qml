import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The content of one dialogue row: its title on one line and its situation
// on at most two.
ColumnLayout {
    id: root

    property var entry: ({})
    property bool marked

    spacing: 3

    Text {
        objectName: "kaiwaRowTitle"
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.topMargin: 8
        text: root.entry.title ?? ""
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font.pixelSize: QVType.caption.pixelSize
        font.weight: root.marked ? Font.Bold : Font.Medium
        color: root.marked ? QVColor.accent : QVColor.ink
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.bottomMargin: 8
        text: root.entry.situationVi ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: QVType.micro
        color: QVColor.inkSubtle
    }
}
