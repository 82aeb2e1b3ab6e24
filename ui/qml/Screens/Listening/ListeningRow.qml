import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The content of one listening row: the situation (at most two lines), the
// number of choices and the level.
ColumnLayout {
    id: root

    property var entry: ({})
    property bool marked

    spacing: 3

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.topMargin: 8
        text: root.entry.situationVi ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: QVType.caption.pixelSize
        font.weight: root.marked ? Font.Bold : Font.Medium
        color: root.marked ? QVColor.accent : QVColor.ink
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.bottomMargin: 8

        Text {
            text: Counts.text(root.entry.optionCount ?? 0, qsTr("%1 choice"), qsTr("%1 choices"))
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            text: root.entry.level ?? ""
            textFormat: Text.PlainText
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.inkSubtle
        }
    }
}
