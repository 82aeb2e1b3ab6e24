import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The content of one practice row: the written form (in the accent colour
// when marked), the kana, the accent number in brackets when the item has
// one, and the meaning on one line.
ColumnLayout {
    id: root

    property var entry: ({})
    property bool marked
    readonly property bool hasNumber: entry.pitchNumber !== undefined && entry.pitchNumber !== null

    spacing: 2

    // Placed rather than laid out: the line must follow texts that arrive
    // after the row is first drawn. The kana goes under the word when the
    // line cannot hold it whole beside it.
    Item {
        id: line

        readonly property real numberRoom: number.visible ? number.implicitWidth + 6 : 0
        readonly property bool kanaBeside: word.implicitWidth + 6 + kana.implicitWidth + numberRoom <= width

        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.topMargin: 8
        implicitHeight: kanaBeside ? word.implicitHeight : word.implicitHeight + kana.implicitHeight

        Text {
            id: word

            text: root.entry.kanji ?? ""
            textFormat: Text.PlainText
            font: QVType.practiceWord
            color: root.marked ? QVColor.accent : QVColor.ink
        }
        Text {
            id: kana

            x: line.kanaBeside ? word.implicitWidth + 6 : 0
            y: line.kanaBeside ? (word.implicitHeight - implicitHeight) / 2 : word.implicitHeight
            width: line.kanaBeside ? implicitWidth : line.width - line.numberRoom
            text: root.entry.kana ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        Text {
            id: number

            objectName: "pitchNumber"
            anchors.right: parent.right
            anchors.verticalCenter: word.verticalCenter
            visible: root.hasNumber
            text: qsTr("[%1]").arg(root.hasNumber ? root.entry.pitchNumber : "")
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.accent
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.bottomMargin: 8
        text: root.entry.meaning ?? ""
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: QVType.caption
        color: QVColor.inkSubtle
    }
}
