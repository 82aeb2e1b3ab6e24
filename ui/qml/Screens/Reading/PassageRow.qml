import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The content of one passage row: its topic (at most two lines), then the
// genre, the number of questions and the level.
ColumnLayout {
    id: root

    property var entry: ({})
    property bool marked

    spacing: 4

    Text {
        objectName: "passageTopic"
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.topMargin: 9
        text: root.entry.topic ?? ""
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
        Layout.bottomMargin: 9
        spacing: 6

        // A positioner, so the genre, the dot and the count never overlap
        // when the genre's label arrives after the row is laid out.
        Row {
            spacing: 6

            Text {
                objectName: "passageGenre"
                text: root.entry.genreLabel ?? ""
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
            Text {
                text: "•"
                font: QVType.micro
                color: QVColor.inkSubtle
            }
            Text {
                objectName: "passageCount"
                text: Counts.text(root.entry.questionCount ?? 0, qsTr("%1 question"), qsTr("%1 questions"))
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "passageLevel"
            text: root.entry.level ?? ""
            textFormat: Text.PlainText
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.inkSubtle
        }
    }
}
