import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One karuta card: its image (when it has one), the word and its reading
// when that differs. The border and opacity say how the round went: green
// for a right grab, red for a wrong one, the other cards dimmed.
QVTactileButton {
    id: root

    required property int index
    required property string key
    required property string reading
    required property url imageUrl
    required property int look
    required property string label

    objectName: "karuta-" + key
    text: label
    opacity: look === GameTileList.Dimmed ? 0.55 : (pressed ? 0.85 : 1)
    implicitHeight: Math.max(84, column.implicitHeight + 16)
    Accessible.name: reading.length > 0 ? label + ", " + reading : label


    background: QVPaperCard {
        radius: QVRadius.control

        Rectangle {
            objectName: "tileBorder"
            anchors.fill: parent
            radius: QVRadius.control
            color: "transparent"
            border.width: root.look === GameTileList.Right || root.look === GameTileList.Wrong ? 2.5 : 1
            border.color: root.look === GameTileList.Right ? QVColor.matcha
                        : root.look === GameTileList.Wrong ? QVColor.sakura
                        : QVColor.alpha(QVColor.inkSubtle, 0.2)
        }
        QVFocusRing {
            control: root
        }
    }

    contentItem: Item {
        ColumnLayout {
            id: column

            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 4

            QVRoundedImage {
                objectName: "tileImage"
                Layout.fillWidth: true
                implicitHeight: 44
                visible: String(root.imageUrl).length > 0
                radius: QVRadius.control
                source: root.imageUrl
            }
            Text {
                Layout.fillWidth: true
                text: root.label
                textFormat: Text.PlainText
                font: QVType.question
                color: QVColor.ink
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(QVType.question.pixelSize * 0.6)
                maximumLineCount: 1
            }
            Text {
                Layout.fillWidth: true
                visible: root.reading.length > 0
                text: root.reading
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
        }
    }
}
