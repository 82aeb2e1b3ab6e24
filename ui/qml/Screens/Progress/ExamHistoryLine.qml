import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One finished exam: the percent on a matcha (passed) or accent circle, the
// level and question type, the score and time, and when it was finished; a
// divider under every row but the last.
ColumnLayout {
    id: root

    required property examRow row

    objectName: "examRow-" + row.id
    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: row.title + ", " + row.percent + ", " + row.detail + ", " + row.date

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 16

        Rectangle {
            implicitWidth: 42
            implicitHeight: 42
            radius: 21
            color: QVColor[root.row.tint] || QVColor.accent

            Text {
                objectName: "examRowPercent"
                anchors.centerIn: parent
                text: root.row.percent
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.Bold
                color: QVColor.white
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: root.row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.ink
            }
            Text {
                objectName: "examRowDetail"
                Layout.fillWidth: true
                text: root.row.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
        Text {
            text: root.row.date
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        visible: !root.row.last
        color: QVColor.edge
    }
}
