import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One weak item: term, reading, level and meaning on the left, its misses
// and recall on the right; a divider below all but the last.
ColumnLayout {
    id: root

    required property weakRow modelData

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1, %2 misses in %3 reps").arg(modelData.term).arg(modelData.lapses).arg(modelData.reps)

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                spacing: 6

                Text {
                    text: root.modelData.term
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.ink
                }
                Text {
                    visible: root.modelData.reading.length > 0
                    text: root.modelData.reading
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
                Text {
                    text: root.modelData.level
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.ochre
                }
            }
            Text {
                Layout.fillWidth: true
                visible: root.modelData.meaning.length > 0
                text: root.modelData.meaning
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
        ColumnLayout {
            spacing: 2

            Text {
                Layout.alignment: Qt.AlignRight
                text: qsTr("%1/%2 wrong").arg(root.modelData.lapses).arg(root.modelData.reps)
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.accent
            }
            Text {
                objectName: "weakRecall"
                Layout.alignment: Qt.AlignRight
                text: qsTr("%1% correct").arg(root.modelData.recall)
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        visible: !root.modelData.last
        color: QVColor.edge
    }
}
