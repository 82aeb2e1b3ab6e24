pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One dialogue in full: its title, the level and the situation, the turns
// as bubbles on alternating sides (each spoken on request), then the
// memorable points and the cultural note when there are any. The last turn
// asked for keeps the filled speaker until another is; the speech stops when
// the pane goes.
Flickable {
    id: root

    required property var conversation
    required property PracticeListModel list
    // The turn whose speaker was pressed last; -1 while none.
    property int speakingTurn: -1
    readonly property var keyPoints: conversation.keyPointsVi ?? []
    readonly property string culturalTip: conversation.culturalTipsVi ?? ""

    objectName: "conversationPane"
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Accessible.name: conversation.title ?? ""
    Component.onDestruction: if (list) list.stopSpeech()

    // A card under the turns: a tinted heading with its symbol, then lines.
    component NoteCard: QVPaperCard {
        id: card

        property string symbol
        property string heading
        property color tint
        property var lines: []

        Layout.fillWidth: true
        radius: 7
        implicitHeight: noteColumn.implicitHeight + 32

        ColumnLayout {
            id: noteColumn

            anchors.fill: parent
            anchors.margins: 16
            spacing: 8

            QVButtonLabel {
                symbol: card.symbol
                text: card.heading
                color: card.tint
                font: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
                alignment: Qt.AlignLeft
                Layout.fillWidth: true
                Accessible.role: Accessible.Heading
                Accessible.name: card.heading
            }
            Repeater {
                model: card.lines

                Text {
                    required property string modelData

                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.note
                    color: QVColor.ink
                }
            }
        }
    }

    ColumnLayout {
        id: column

        x: 16
        y: 16
        width: root.width - 32
        spacing: 16

        PaneTitle {
            objectName: "kaiwaTitle"
            Layout.fillWidth: true
            text: root.conversation.title ?? ""
        }
        QVPaperCard {
            objectName: "kaiwaHeader"
            Layout.fillWidth: true
            radius: 7
            implicitHeight: header.implicitHeight + 32

            ColumnLayout {
                id: header

                anchors.fill: parent
                anchors.margins: 16
                spacing: 4

                QVButtonLabel {
                    symbol: "bookmark"
                    text: root.conversation.level ?? ""
                    color: QVColor.accent
                    font: QVType.micro
                    alignment: Qt.AlignLeft
                    Layout.fillWidth: true
                }
                Text {
                    Layout.fillWidth: true
                    text: root.conversation.situationVi ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.note
                    color: QVColor.inkSubtle
                }
            }
        }
        Repeater {
            model: root.conversation.turns ?? []

            TurnBubble {
                required property int index
                required property var modelData

                Layout.fillWidth: true
                room: column.width
                turnIndex: index
                turn: modelData
                speaking: root.speakingTurn === index
                onSpeakRequested: {
                    root.speakingTurn = index
                    root.list.speak(modelData.textJa ?? "")
                }
            }
        }
        NoteCard {
            objectName: "kaiwaKeyPoints"
            visible: root.keyPoints.length > 0
            symbol: "lightbulb"
            heading: qsTr("Memorable points")
            tint: QVColor.ochre
            lines: root.keyPoints.map(point => qsTr("・%1").arg(point))
        }
        NoteCard {
            objectName: "kaiwaCulturalNote"
            visible: root.culturalTip.length > 0
            symbol: "leaf"
            heading: qsTr("Cultural note")
            tint: QVColor.matcha
            lines: [root.culturalTip]
        }
    }
}
