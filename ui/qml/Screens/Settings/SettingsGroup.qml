import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One section of the settings form: its header, its rows on a paper card
// and an optional footer.
ColumnLayout {
    id: root

    property string title
    property string footer
    default property alias rows: body.data

    spacing: 6

    Text {
        Layout.leftMargin: 12
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.DemiBold
        font.letterSpacing: 1.2
        color: QVColor.inkSubtle
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    QVPaperCard {
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight + 12

        ColumnLayout {
            id: body

            x: 6
            y: 6
            width: parent.width - 12
            spacing: 0
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        visible: root.footer.length > 0
        text: root.footer
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.inkSubtle
        wrapMode: Text.Wrap
    }
}
