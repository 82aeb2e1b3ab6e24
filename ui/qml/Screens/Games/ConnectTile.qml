import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One tile of kanji connect: a kanji with its reading, or a Hán Việt
// reading in capitals. Selected it is outlined in ochre; in a wrong pair its
// text and outline turn to the accent until the flash ends.
QVTactileButton {
    id: root

    required property int index
    required property string key
    required property string label
    required property string reading
    required property int look
    property bool kanjiSide: true

    objectName: "connect-" + key
    text: label
    implicitHeight: Math.max(64, column.implicitHeight + 8)
    Accessible.name: reading.length > 0 ? label + ", " + reading : label


    background: QVPaperCard {
        radius: QVRadius.control

        Rectangle {
            objectName: "tileBorder"
            anchors.fill: parent
            radius: QVRadius.control
            color: "transparent"
            border.width: root.look === GameTileList.Plain ? 0 : 2
            border.color: root.look === GameTileList.Flash ? QVColor.accent : QVColor.ochre
        }
        QVFocusRing {
            control: root
        }
    }

    contentItem: Item {
        ColumnLayout {
            id: column

            anchors.centerIn: parent
            width: parent.width - 8
            spacing: 2

            Text {
                objectName: "tileText"
                Layout.fillWidth: true
                text: root.label
                textFormat: Text.PlainText
                font: root.kanjiSide ? QVType.kanjiPiece
                                     : Qt.font({ pixelSize: QVType.body.pixelSize, weight: Font.Bold })
                color: root.look === GameTileList.Flash ? QVColor.accent : QVColor.ink
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: root.kanjiSide && root.reading.length > 0
                text: root.reading
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
