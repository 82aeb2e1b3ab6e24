import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The lesson's reading: the title with Listen (which says the reading's
// audio text), the Japanese passage, a divider and its Vietnamese
// translation; every part shows even when empty. `card` is the workspace's
// reading value.
LessonCardFrame {
    id: root

    required property var card

    signal speakRequested(string text)

    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Text {
            objectName: "readingTitle"
            Layout.fillWidth: true
            text: root.card.title
            textFormat: Text.PlainText
            font: QVType.lead
            color: QVColor.ink
            wrapMode: Text.Wrap
        }
        QVTactileButton {
            id: listen

            objectName: "readingListen"
            implicitWidth: listenLabel.implicitWidth + 16
            implicitHeight: 44
            text: qsTr("Listen")
            onClicked: root.speakRequested(root.card.audioText)

            background: Item {
                QVFocusRing {
                    control: listen
                }
            }
            contentItem: Item {
                Row {
                    id: listenLabel

                    anchors.centerIn: parent
                    spacing: 4

                    QVIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "speaker.wave.2"
                        size: 13
                        color: QVColor.action
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: listen.text
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.caption.pixelSize
                        font.weight: Font.Medium
                        color: QVColor.action
                    }
                }
            }
        }
    }
    Text {
        objectName: "readingPassageJa"
        Layout.fillWidth: true
        text: root.card.passageJa
        textFormat: Text.PlainText
        font: QVType.note
        color: QVColor.ink
        wrapMode: Text.Wrap
        lineHeightMode: Text.FixedHeight
        lineHeight: jaMetrics.height + 6
    }
    LessonDivider {}
    Text {
        objectName: "readingPassageVi"
        Layout.fillWidth: true
        text: root.card.passageVi
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.inkSubtle
        wrapMode: Text.Wrap
        lineHeightMode: Text.FixedHeight
        lineHeight: viMetrics.height + 4
    }

    FontMetrics {
        id: jaMetrics

        font: QVType.note
    }
    FontMetrics {
        id: viMetrics

        font: QVType.caption
    }
}
