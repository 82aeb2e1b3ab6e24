import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One example of a grammar card: the sentence over its translation with a
// small speaker; the whole row speaks the sentence. Space or Return presses it.
QVTactileButton {
    id: root

    required property string ja
    required property string vi

    implicitHeight: row.implicitHeight + 8
    text: qsTr("Hear example: %1").arg(ja)

    background: Item {
        QVFocusRing {
            control: root
        }
    }
    contentItem: Item {
        RowLayout {
            id: row

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: root.ja
                    textFormat: Text.PlainText
                    font: QVType.note
                    color: QVColor.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: root.vi
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.inkSubtle
                    wrapMode: Text.Wrap
                }
            }
            QVIcon {
                Layout.alignment: Qt.AlignTop
                symbol: "speaker.wave.2"
                size: 13
                color: QVColor.action
            }
        }
    }
}
