pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The current kanji's record: its meanings, on and kun readings and its
// radicals as chips; hidden while the record is unknown.
QVPaperCard {
    id: root

    required property var info
    readonly property bool known: info.radicals !== undefined

    objectName: "writer-info"
    radius: 10
    visible: known
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 4

        Text {
            text: qsTr("KANJI INFO")
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.Bold
            color: QVColor.inkSubtle
            Accessible.role: Accessible.Heading
        }
        Text {
            objectName: "writer-info-meanings"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.info.meanings ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: QVType.body.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.ink
        }
        Text {
            Layout.fillWidth: true
            visible: (root.info.on ?? "").length > 0
            text: qsTr("On: %1").arg(root.info.on ?? "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.caption
            color: QVColor.inkSubtle
        }
        Text {
            Layout.fillWidth: true
            visible: (root.info.kun ?? "").length > 0
            text: qsTr("Kun: %1").arg(root.info.kun ?? "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.caption
            color: QVColor.inkSubtle
        }
        RowLayout {
            visible: (root.info.radicals ?? []).length > 0
            spacing: 6

            Text {
                text: qsTr("Radicals:")
                font: QVType.caption
                color: QVColor.inkSubtle
            }
            Repeater {
                model: root.info.radicals ?? []

                Rectangle {
                    id: radicalChip

                    required property string modelData

                    implicitWidth: chip.implicitWidth + 12
                    implicitHeight: chip.implicitHeight + 4
                    radius: 6
                    color: QVColor.alpha(QVColor.accent, 0.12)

                    Text {
                        id: chip

                        anchors.centerIn: parent
                        text: radicalChip.modelData
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font: QVType.writerRadical
                        color: QVColor.accent
                    }
                }
            }
        }
    }
}
