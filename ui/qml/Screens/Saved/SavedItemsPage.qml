import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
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
            title: qsTr("Saved")
            countText: root.notebook.total === 1 ? qsTr("1 item") : qsTr("%1 items").arg(root.notebook.total)
            model: root.notebook
            emptyTitle: qsTr("No saved items")
            emptySymbol: "bookmark"
            rowPrefix: "saved-row"
            rowContent: SavedItemRow {
                onSpeakRequested: text => root.notebook.speak(text)
            }
            onPicked: id => root.notebook.select(id)

            Flow {
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    model: root.notebook.chips

                    T.AbstractButton {
                        id: chip

                        required property var modelData
                        readonly property bool selected: root.notebook.chip === modelData.index

                        objectName: "saved-filter-" + modelData.index
                        text: modelData.title + " " + modelData.count
                        implicitWidth: chipText.implicitWidth + 18
                        implicitHeight: chipText.implicitHeight + 8
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        Accessible.checkable: true
                        Accessible.checked: selected
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: root.notebook.chip = modelData.index

                        background: Rectangle {
                            radius: height / 2
                            color: chip.selected ? QVColor.accent : QVColor.surface
                            border.width: chip.selected ? 0 : 1
                            border.color: QVColor.edge

                            QVFocusRing {
                                control: chip
                            }
                        }
                        contentItem: Text {
                            id: chipText

                            text: chip.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: QVType.micro.pixelSize
                            font.weight: chip.selected ? Font.DemiBold : Font.Normal
                            color: chip.selected ? QVColor.accentInk : QVColor.inkSubtle
                        }
                    }
                }
            }
            QVGlassButton {
                objectName: "savedRapidReview"
                Layout.fillWidth: true
                symbol: "rectangle.stack"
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
                onEditNote: (id, note) => {
                    noteDialog.itemId = id
                    noteDialog.note = note
                    noteDialog.open()
                }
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
