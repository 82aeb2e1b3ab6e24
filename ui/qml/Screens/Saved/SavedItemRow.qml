import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The content of one saved row: the title with its speak button, the
// subtitle line when it differs, the meaning, the note's first line when there
// is one, then the kind and the level.
ColumnLayout {
    id: root

    property var entry: ({})
    property bool marked

    signal speakRequested(string text)

    objectName: "saved-item-" + (root.entry.id ?? "")
    spacing: 2

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.topMargin: 9
        spacing: 6

        Text {
            objectName: "savedTitle"
            Layout.fillWidth: true
            text: root.entry.title ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: QVType.body.pixelSize
            font.weight: root.marked ? Font.Bold : Font.Medium
            color: root.marked ? QVColor.accent : QVColor.ink
        }
        QVGlassButton {
            objectName: "savedSpeak"
            implicitWidth: 28
            implicitHeight: 28
            symbol: "speaker.wave.2"
            tint: QVColor.accent
            labelFont: QVType.caption
            Accessible.name: qsTr("Listen to %1").arg(root.entry.title ?? "")
            onClicked: root.speakRequested(root.entry.title ?? "")
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        visible: text.length > 0
        text: root.entry.subtitle ?? ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: QVType.caption
        color: QVColor.inkSubtle
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        text: root.entry.meaning ?? ""
        textFormat: Text.PlainText
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        font: QVType.caption
        color: QVColor.ink
    }
    Text {
        objectName: "savedNoteLine"
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        visible: text.length > 0
        text: (root.entry.note ?? "").split("\n")[0]
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: QVType.micro.pixelSize
        font.italic: true
        color: QVColor.inkSubtle
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.bottomMargin: 9
        spacing: 6

        Text {
            text: root.entry.kindTitle ?? ""
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "savedLevel"
            text: root.entry.level ?? ""
            textFormat: Text.PlainText
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.inkSubtle
        }
    }
}
