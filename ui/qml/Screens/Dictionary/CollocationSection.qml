pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// A word's common collocations: each with its reading (when it differs),
// its Vietnamese meaning, its context note and a listen button.
ColumnLayout {
    id: root

    property var collocations: []

    signal listen(string text)

    spacing: 4

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: QVColor.edge
        opacity: 0.3
    }
    Text {
        text: qsTr("COMMON COLLOCATIONS")
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.DemiBold
        color: QVColor.inkSubtle
        Accessible.role: Accessible.Heading
    }
    Repeater {
        model: root.collocations

        ColumnLayout {
            id: entry

            required property var modelData
            required property int index

            objectName: "collocation-" + index
            Layout.fillWidth: true
            Layout.topMargin: 1
            Layout.bottomMargin: 1
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    objectName: "collocationExpression"
                    text: entry.modelData.expression
                    textFormat: Text.PlainText
                    font: QVType.collocation
                    color: QVColor.ink
                }
                Text {
                    objectName: "collocationReading"
                    visible: entry.modelData.reading.length > 0
                    text: entry.modelData.reading
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
                Item {
                    Layout.fillWidth: true
                }
                QVTactileButton {
                    id: listenButton

                    objectName: "collocationListen"
                    text: qsTr("Listen to %1").arg(entry.modelData.expression)
                    implicitWidth: 22
                    implicitHeight: 22
                    onClicked: root.listen(entry.modelData.expression)
                    contentItem: QVIcon {
                        symbol: "speaker.wave.2"
                        size: QVType.micro.pixelSize + 2
                        color: QVColor.action
                    }
                    background: Item {
                        QVFocusRing {
                            control: listenButton
                        }
                    }
                }
            }
            Text {
                objectName: "collocationMeaning"
                Layout.fillWidth: true
                text: entry.modelData.meaning
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "collocationNote"
                Layout.fillWidth: true
                visible: entry.modelData.note.length > 0
                text: entry.modelData.note
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.ochre
                wrapMode: Text.Wrap
            }
        }
    }
}
