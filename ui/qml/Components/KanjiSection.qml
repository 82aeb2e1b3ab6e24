import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One section of the kanji detail page: its title over its content.
ColumnLayout {
    id: root

    property string title
    default property alias content: body.data

    Layout.fillWidth: true
    spacing: 8

    Text {
        text: root.title
        textFormat: Text.PlainText
        font: QVType.micro
        color: QVColor.inkSubtle
        Accessible.role: Accessible.Heading
    }
    ColumnLayout {
        id: body

        Layout.fillWidth: true
        spacing: 8
    }
}
