import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro.Design

// A labelled choice of one option ({title, value}) bound to a value:
// choosing writes `chosen` at once.
RowLayout {
    id: root

    property string title
    property var options: []
    property string value
    readonly property alias box: box

    signal chosen(string value)

    Layout.fillWidth: true
    Layout.leftMargin: 10
    Layout.rightMargin: 6
    Layout.topMargin: 4
    Layout.bottomMargin: 4
    spacing: 12

    Text {
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        font: QVType.body
        color: QVColor.ink
    }
    ComboBox {
        id: box

        objectName: root.objectName + "-box"
        Layout.preferredWidth: 200
        model: root.options
        textRole: "title"
        valueRole: "value"
        currentIndex: root.options.findIndex(option => option.value === root.value)
        font: QVType.body
        Accessible.name: root.title
        onActivated: root.chosen(currentValue)
    }
}
