import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The note of one saved item, asked in a modal alert: a field that grows for
// several lines, Save and Cancel. `saved(id, note)` gives the field's text.
ConfirmAlert {
    id: root

    property string itemId
    property string note

    signal saved(string id, string text)

    objectName: "noteDialog"
    title: qsTr("Notes")
    confirmText: qsTr("Save")
    confirmTint: QVColor.action
    initialFocus: field
    onAboutToShow: field.text = note
    onConfirmed: saved(itemId, field.text)

    ScrollView {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(Math.max(field.implicitHeight, 90), 220)

        TextArea {
            id: field

            objectName: "noteField"
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            placeholderText: qsTr("Write a note…")
            font: QVType.body
            color: QVColor.ink
            Accessible.name: qsTr("Note")
            // Tab moves on to the buttons: a note never takes a tab character from it.
            Keys.onTabPressed: field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
