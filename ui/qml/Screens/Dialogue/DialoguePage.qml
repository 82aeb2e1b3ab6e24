import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The dialogue section ("Kaiwa"): the conversations of the learner's level
// grouped by category beside the shown conversation. The list loads when the
// page is made and again when the level changes; the pane is made anew for
// every conversation.
FocusScope {
    id: root

    property string section: "dialogue"
    property WindowNavigator navigator
    readonly property DialogueListModel conversations: DialogueListModel {
        app: AppModel
    }
    readonly property string paneKey: conversations.shownId

    objectName: "page-dialogue"
    Accessible.name: qsTr("Kaiwa")
    Component.onCompleted: conversations.load()

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ListColumn {
            objectName: "dialogueList"
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            title: qsTr("Kaiwa dialogues")
            countText: Counts.text(root.conversations.count, qsTr("%1 dialogue"), qsTr("%1 dialogues"))
            model: root.conversations
            loading: root.conversations.loading
            errorText: root.conversations.errorText
            rowPrefix: "kaiwa-row"
            rowContent: DialogueRow {}
            sectionRole: "group"
            sectionTitle: group => root.conversations.groupName(Number(group))
            onPicked: id => root.conversations.select(id)
            onRetry: root.conversations.load()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Keyed by the conversation's id: another conversation builds a
            // fresh pane, a reload that keeps it keeps its pane.
            Repeater {
                model: root.paneKey.length > 0 ? [root.paneKey] : []

                ConversationPane {
                    width: parent.width
                    height: parent.height
                    conversation: root.conversations.shownItem
                    list: root.conversations
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: root.conversations.shownId.length === 0 && root.conversations.loading
                running: visible

                Text {
                    anchors.top: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Loading dialogues…")
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
            }
            EmptyState {
                objectName: "dialogueNoConversation"
                anchors.fill: parent
                visible: root.conversations.shownId.length === 0 && !root.conversations.loading
                title: qsTr("Select a dialogue on the left")
                symbol: "bubble.left.and.bubble.right"
            }
        }
    }
}
