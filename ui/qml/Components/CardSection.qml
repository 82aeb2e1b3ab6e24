import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One section of a card's back: the section caption over the content, on
// the section panel unless `panel` is false. The caption's row takes extra
// items at its right through `trailing`.
Rectangle {
    id: root

    property string caption
    property bool panel: true
    property int alignment: Qt.AlignHCenter
    default property alias content: body.data
    property alias trailing: captionRow.data

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + (panel ? 16 : 0)
    radius: 7
    color: panel ? QVColor.alpha(QVColor.canvas, 0.5) : "transparent"

    ColumnLayout {
        id: column

        // Sized by width only: the section's height follows its content.
        x: root.panel ? 8 : 0
        y: x
        width: root.width - 2 * x
        spacing: 4

        RowLayout {
            id: captionRow

            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                horizontalAlignment: root.alignment === Qt.AlignLeft || captionRow.children.length > 1
                    ? Text.AlignLeft : Text.AlignHCenter
                text: root.caption.toUpperCase()
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                font.letterSpacing: 1.5
                color: QVColor.accent
            }
        }
        ColumnLayout {
            id: body

            Layout.fillWidth: true
            spacing: 4
        }
    }
}
