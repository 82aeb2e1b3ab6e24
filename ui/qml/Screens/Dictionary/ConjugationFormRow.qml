import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One conjugated form: its label and hint, the form and its reading, and a
// button that speaks it (its reading, else the form).
Item {
    id: root

    required property var modelData

    signal listen(string text)

    implicitHeight: row.implicitHeight + 16

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "formLabel"
                text: root.modelData.label
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.ink
            }
            Text {
                Layout.fillWidth: true
                text: root.modelData.hint
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                wrapMode: Text.Wrap
            }
        }
        ColumnLayout {
            spacing: 2

            Text {
                objectName: "formExpression"
                Layout.alignment: Qt.AlignRight
                text: root.modelData.expression
                textFormat: Text.PlainText
                font: QVType.question
                color: QVColor.accent
            }
            Text {
                objectName: "formReading"
                Layout.alignment: Qt.AlignRight
                visible: text.length > 0
                text: root.modelData.reading
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
        ListenButton {
            objectName: "listenForm"
            text: qsTr("Listen to %1").arg(root.modelData.expression)
            iconSize: QVType.caption.pixelSize + 2
            onClicked: root.listen(root.modelData.spoken)
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: QVColor.edge
    }
}
