import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One word or grammar point of the explorer: the term with its reading,
// Sino-Vietnamese reading and level, its meaning, its status and stability,
// and a speak button; a divider under every row but the last.
ColumnLayout {
    id: root

    required property int index
    required property string itemKey
    required property string term
    required property string reading
    required property string hanViet
    required property string meaning
    required property string level
    required property string status
    required property string stability
    required property string tint
    required property bool last

    signal speak(int row)

    objectName: "explorerRow-" + itemKey
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                spacing: 6

                Text {
                    text: root.term
                    textFormat: Text.PlainText
                    font: QVType.explorerTerm
                    color: QVColor.ink
                }
                Text {
                    visible: root.reading.length > 0
                    text: root.reading
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
                Text {
                    visible: root.hanViet.length > 0
                    text: root.hanViet
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.accent
                }
                QVCapsule {
                    text: root.level
                    font: QVType.badge
                    horizontalPadding: 5
                    verticalPadding: 1
                    textColor: QVColor.inkSubtle
                    color: QVColor.canvas
                }
            }
            Text {
                Layout.fillWidth: true
                visible: root.meaning.length > 0
                text: root.meaning
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        ColumnLayout {
            spacing: 2

            Text {
                objectName: "rowStatus"
                Layout.alignment: Qt.AlignRight
                text: root.status
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                color: QVColor[root.tint] || QVColor.inkSubtle
            }
            Text {
                objectName: "rowStability"
                Layout.alignment: Qt.AlignRight
                visible: root.stability.length > 0
                text: root.stability
                textFormat: Text.PlainText
                font.pixelSize: QVType.badge.pixelSize
                color: QVColor.inkSubtle
            }
        }
        QVTactileButton {
            id: speaker

            objectName: "rowSpeak"
            implicitWidth: 28
            implicitHeight: 28
            padding: 8
            Accessible.name: qsTr("Listen to %1").arg(root.term)
            onClicked: root.speak(root.index)
            contentItem: QVIcon {
                symbol: "speaker.wave.2"
                size: 12
                color: QVColor.action
            }
            background: QVFocusRing {
                control: speaker
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        visible: !root.last
        color: QVColor.edge
    }
}
