import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One turn of a dialogue: the speaker's name over a glass bubble (the
// reading when there is one, the Japanese line, the translation), and the
// speaker button to its right. Even turns stand on the left, odd ones on the
// right, whoever speaks; the far side keeps at least 40 free.
RowLayout {
    id: root

    property int turnIndex
    property var turn: ({})
    // This turn's speaker was pressed last: the filled symbol.
    property bool speaking
    readonly property bool onRight: turnIndex % 2 === 1
    readonly property string reading: turn.reading ?? ""
    // The width the turn is given; the bubble's room follows it, never the
    // turn's own width, which the bubble's width itself sets.
    property real room: width
    readonly property real bubbleRoom: Math.max(0, room - 40 - speaker.implicitWidth - 2 * spacing)

    signal speakRequested

    objectName: "kaiwa-turn-" + turnIndex
    spacing: 8

    Item {
        visible: root.onRight
        Layout.fillWidth: true
        Layout.minimumWidth: 40
    }
    ColumnLayout {
        objectName: "turnColumn"
        Layout.alignment: Qt.AlignBottom
        Layout.fillWidth: false
        Layout.fillHeight: false
        Layout.maximumWidth: root.bubbleRoom
        spacing: 4

        Text {
            objectName: "turnSpeaker"
            Layout.alignment: root.onRight ? Qt.AlignRight : Qt.AlignLeft
            text: root.turn.speaker ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        QVGlassCard {
            objectName: "turnBubble"
            Layout.alignment: root.onRight ? Qt.AlignRight : Qt.AlignLeft
            Layout.preferredWidth: Math.min(root.bubbleRoom, lines.implicitWidth + 32)
            implicitHeight: lines.implicitHeight + 32
            radius: 7

            ColumnLayout {
                id: lines

                x: 16
                y: 16
                width: parent.width - 32
                spacing: 4

                Text {
                    objectName: "turnReading"
                    Layout.fillWidth: true
                    visible: root.reading.length > 0
                    text: root.reading
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.furigana
                    color: QVColor.inkSubtle
                }
                Text {
                    objectName: "turnText"
                    Layout.fillWidth: true
                    text: root.turn.textJa ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.turnLine
                    color: QVColor.ink
                }
                Text {
                    Layout.fillWidth: true
                    text: root.turn.textVi ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
            }
        }
    }
    QVGlassButton {
        id: speaker

        objectName: "kaiwa-tts-" + root.turnIndex
        Layout.alignment: Qt.AlignBottom
        implicitWidth: 32
        implicitHeight: 32
        symbol: root.speaking ? "speaker.wave.2.fill" : "speaker.wave.2"
        tint: QVColor.accent
        labelFont: QVType.caption
        Accessible.name: qsTr("Speak turn %1").arg(root.turnIndex + 1)
        onClicked: root.speakRequested()
    }
    Item {
        visible: !root.onRight
        Layout.fillWidth: true
        Layout.minimumWidth: 40
    }
}
