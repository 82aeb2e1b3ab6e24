import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The shown saved item: its card, revealed and unnumbered, then its note with
// "Add note"/"Edit note" and "Unsave".
Flickable {
    id: root

    // The notebook's item map (id, note) and its card value.
    property var item: ({})
    property var card: ({})

    signal editNote(string id, string note)
    signal unsave(string id)
    signal speakRequested(string text)
    signal pronounceRequested(string text)

    contentHeight: column.implicitHeight + 48
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {
        policy: ScrollBar.AsNeeded
    }

    // Another item opens the detail at its top.
    OpensAtTop {
        flickable: root
        key: root.item.id ?? ""
    }

    ColumnLayout {
        id: column

        x: 24
        y: 24
        width: root.width - 48
        spacing: 16

        CardFace {
            objectName: "savedCardFace"
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.alignment: Qt.AlignHCenter
            card: root.card
            revealed: true
            index: 0
            onSpeakRequested: text => root.speakRequested(text)
            onPronounceRequested: text => root.pronounceRequested(text)
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.alignment: Qt.AlignHCenter
            visible: noteText.text.length > 0
            spacing: 8

            QVIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                symbol: "note.text"
                size: 16
                color: QVColor.inkSubtle
            }
            // Its first lines: "Edit note" under it stays in reach, and the
            // dialog it opens holds the whole note.
            SavedNoteText {
                id: noteText

                objectName: "savedDetailNote"
                Layout.fillWidth: true
                note: root.item.note ?? ""
                lines: 12
                font.pixelSize: QVType.body.pixelSize
                font.italic: true
                color: QVColor.inkSubtle
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.alignment: Qt.AlignHCenter
            spacing: 10

            QVGlassButton {
                objectName: "savedNoteButton"
                readonly property bool hasNote: (root.item.note ?? "").length > 0

                symbol: "note.text"
                text: hasNote ? qsTr("Edit note") : qsTr("Add note")
                tint: QVColor.action
                onClicked: root.editNote(root.item.id, root.item.note ?? "")
            }
            QVGlassButton {
                objectName: "savedUnsaveButton"
                symbol: "bookmark.slash"
                text: qsTr("Unsave")
                tint: QVColor.sakura
                onClicked: root.unsave(root.item.id)
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
}
