import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The content of one page row of the worksheet's page list: the page number
// in its box, "Page n" over the page's characters, and how many there are.
// The shown page has the accent fill and a stronger accent border.
Item {
    id: root

    property var entry: ({})
    property bool marked

    implicitHeight: box.implicitHeight + 8

    Rectangle {
        id: box

        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        anchors.leftMargin: 4
        anchors.rightMargin: 8
        implicitHeight: content.implicitHeight + 16
        radius: 8
        color: root.marked ? QVColor.alpha(QVColor.accent, 0.1) : QVColor.surface
        border.width: root.marked ? 1.5 : 1
        border.color: root.marked ? QVColor.accent : QVColor.edge

        RowLayout {
            id: content

            anchors.fill: parent
            anchors.margins: 8
            spacing: 10

            Rectangle {
                implicitWidth: 26
                implicitHeight: 26
                radius: 6
                color: root.marked ? QVColor.accent : QVColor.alpha(QVColor.inkSubtle, 0.12)

                Text {
                    anchors.centerIn: parent
                    text: root.entry.number ?? ""
                    textFormat: Text.PlainText
                    font: QVType.sheetPageNumber
                    color: root.marked ? QVColor.accentInk : QVColor.inkSubtle
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "pageRowTitle"
                    text: qsTr("Page %1").arg(root.entry.number ?? 0)
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: root.marked ? Font.Bold : Font.Medium
                    color: root.marked ? QVColor.accent : QVColor.ink
                }
                Text {
                    objectName: "pageRowCharacters"
                    Layout.fillWidth: true
                    text: root.entry.characters ?? ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font: QVType.sheetCharacters
                    color: QVColor.inkSubtle
                }
            }
            Text {
                objectName: "pageRowCount"
                text: Counts.text(root.entry.count ?? 0, qsTr("%1 character"), qsTr("%1 characters"))
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
    }
}
