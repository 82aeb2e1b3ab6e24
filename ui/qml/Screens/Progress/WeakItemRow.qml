import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One weak item: term, reading, level and meaning on the left, its misses
// and recall on the right; a divider below all but the last.
ColumnLayout {
    id: root

    required property weakRow row

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1, %2 in %3").arg(row.term)
                                         .arg(Counts.text(row.lapses, qsTr("%1 miss"), qsTr("%1 misses")))
                                         .arg(Counts.text(row.reps, qsTr("%1 rep"), qsTr("%1 reps")))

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
                    text: root.row.term
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.ink
                }
                Text {
                    visible: root.row.reading.length > 0
                    text: root.row.reading
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
                Text {
                    text: root.row.level
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.ochre
                }
            }
            Text {
                Layout.fillWidth: true
                visible: root.row.meaning.length > 0
                text: root.row.meaning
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
                text: qsTr("%1/%2 wrong").arg(root.row.lapses).arg(root.row.reps)
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.accent
            }
            Text {
                objectName: "weakRecall"
                Layout.alignment: Qt.AlignRight
                text: qsTr("%1% correct").arg(root.row.recall)
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        visible: !root.row.last
        color: QVColor.edge
    }
}
