import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One kanji of the shown page in the worksheet's list pane (not a control):
// the character, its Sino-Vietnamese readings over its meaning, and its
// stroke count when known. `kanji` holds ch, hanViet, meaning and strokes.
Rectangle {
    id: root

    property var kanji: ({})

    implicitHeight: content.implicitHeight + 16
    radius: 8
    color: QVColor.surface
    border.width: 1
    border.color: QVColor.edge

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.margins: 8
        spacing: 10

        Text {
            objectName: "sheetKanjiCharacter"
            Layout.preferredWidth: 32
            horizontalAlignment: Text.AlignHCenter
            text: root.kanji.ch ?? ""
            textFormat: Text.PlainText
            font: QVType.kanaCell
            color: QVColor.ink
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.kanji.hanViet ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.Bold
                color: QVColor.accent
            }
            Text {
                objectName: "sheetKanjiMeaning"
                Layout.fillWidth: true
                text: root.kanji.meaning ?? ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        Text {
            visible: (root.kanji.strokes ?? 0) > 0
            text: Counts.text(root.kanji.strokes ?? 0, qsTr("%1 stroke"), qsTr("%1 strokes"))
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
