import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The saved notebook: the saved words, kanji and grammar points, newest
// first, filtered by the kind chips, beside the shown item with its note.
// Starts with every kind shown, nothing chosen and no dialog.
FocusScope {
    id: root

    property string section: "saved"
    property WindowNavigator navigator
    readonly property SavedNotebookModel notebook: SavedNotebookModel {
        app: AppModel
    }

    // The rapid review of the shown items, in the shown order, over the page.
    function openRapidReview() {
        if (root.notebook.count === 0 || !root.StackView.view)
            return
        root.StackView.view.push(rapidReview, {
            navigator: root.navigator,
            cards: root.notebook.rapidDeck
        })
    }

    // The note alert for one item, filled with its note.
    function editNote(id, note) {
        noteDialog.itemId = id
        noteDialog.note = note
        noteDialog.open()
    }

    objectName: "page-saved"
    Accessible.name: qsTr("Saved")

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ListColumn {
            objectName: "savedList"
            Layout.preferredWidth: 320
            Layout.fillHeight: true
            title: qsTr("Saved notebook")
            countText: Counts.text(root.notebook.count, qsTr("%1 item"), qsTr("%1 items"))
            model: root.notebook
            emptyTitle: qsTr("No saved items")
            emptySymbol: "bookmark"
            emptyText: qsTr("Bookmark words, kanji, grammar in Dictionary or Study to save them here.")
            rowPrefix: "saved-row"
            rowContent: SavedItemRow {
                onSpeakRequested: text => root.notebook.speak(text)
                onNoteRequested: (id, note) => root.editNote(id, note)
            }
            onPicked: id => root.notebook.select(id)

            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 8

                Repeater {
                    model: root.notebook.chips

                    SavedFilterChip {
                        required property var modelData

                        index: modelData.index
                        title: modelData.title
                        count: modelData.count
                        selected: root.notebook.chip === modelData.index
                        onClicked: root.notebook.chip = modelData.index
                    }
                }
            }
            QVGlassButton {
                objectName: "savedRapidReview"
                Layout.fillWidth: true
                symbol: "forward.frame.fill"
                text: qsTr("Rapid review of saved words")
                tint: QVColor.action
                enabled: root.notebook.count > 0
                onClicked: root.openRapidReview()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            SavedItemDetail {
                objectName: "savedDetail"
                anchors.fill: parent
                visible: root.notebook.detailItem.id !== undefined
                item: root.notebook.detailItem
                card: root.notebook.detailCard
                onSpeakRequested: text => root.notebook.speak(text)
                onPronounceRequested: text => {
                    AppModel.pronunciationSeed = text
                    if (root.navigator)
                        root.navigator.go("pronunciation")
                }
                onEditNote: (id, note) => root.editNote(id, note)
                onUnsave: id => root.notebook.unsave(id)
            }
            EmptyState {
                objectName: "savedNoItem"
                anchors.fill: parent
                visible: root.notebook.detailItem.id === undefined
                title: qsTr("Select a saved item on the left")
                symbol: "bookmark"
            }
        }
    }

    Component {
        id: rapidReview

        SavedRapidReview {}
    }

    NoteDialog {
        id: noteDialog

        onSaved: (id, text) => root.notebook.setNote(id, text)
    }
}
