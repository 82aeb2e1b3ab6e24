import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Tanviro

// "Save a copy…" of the exported worksheet: the desktop's file dialog, opened
// on the exported file's own name in the learner's documents folder, or in
// the folder of the last copy saved in this run. Return in the name
// and Save do the same; a name without a suffix takes ".pdf"; a file that is
// there already is replaced only once the learner says so, and Cancel leaves
// it as it was and brings the file dialog back. `failed` when the copy cannot
// be written.
Item {
    id: root

    required property WorksheetModel sheet
    // The name field of Qt's own file dialog while it shows; none under the
    // desktop's own dialog.
    property TextField fallbackName: null

    signal failed

    function open() {
        const name = root.sheet.pdfUrl.toString().split("/").pop()
        dialog.selectedFile = dialog.currentFolder + "/" + name
        dialog.open()
    }

    function chosen(file) {
        if (root.sheet.copyReplaces(file)) {
            replace.file = root.sheet.copyTarget(file)
            replace.open()
        } else if (!root.sheet.saveCopy(file)) {
            root.failed()
        }
    }

    // Qt's own dialog lies on the window's overlay; its name field is the
    // one that shows (the page holds two of these dialogs).
    function findFallbackName(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === "fileNameTextField" && child.visible)
                return child
            const found = root.findFallbackName(child)
            if (found)
                return found
        }
        return null
    }

    // Qt's own dialog opens with its name field ready for a typed name, as a
    // save dialog does: the field has the keys and its text is selected.
    function takeFallbackName() {
        root.fallbackName = dialog.visible ? root.findFallbackName(root.Overlay.overlay) : null
        if (!root.fallbackName)
            return
        root.fallbackName.forceActiveFocus(Qt.PopupFocusReason)
        root.fallbackName.selectAll()
    }

    // The Save button beside Qt's own name field.
    function fallbackSave() {
        const row = root.fallbackName.parent.children
        for (let i = 0; i < row.length; ++i) {
            if (typeof row[i].standardButton === "function")
                return row[i].standardButton(Dialog.Open)
        }
        return null
    }

    FileDialog {
        id: dialog

        objectName: "worksheet-save-dialog"
        title: qsTr("Save a copy")
        fileMode: FileDialog.SaveFile
        // Not the folder the application was started from.
        currentFolder: root.sheet.copyFolder
        // Asked here, of the name the copy takes, suffix and all.
        options: FileDialog.DontConfirmOverwrite
        // Qt's own dialog, where the desktop offers none, names its button
        // "Open" whatever the mode.
        acceptLabel: qsTr("Save")
        nameFilters: [qsTr("PDF files (*.pdf)")]
        defaultSuffix: "pdf"
        onAccepted: root.chosen(selectedFile)
        // Qt's own dialog holds its name field once it shows; should it come
        // later, it is looked for again once the events in hand are done.
        onVisibleChanged: {
            root.takeFallbackName()
            if (visible && !root.fallbackName)
                Qt.callLater(root.takeFallbackName)
        }
    }

    // Qt's own dialog (Qt 6.4) takes a typed name only at Return, keeping
    // Save disabled in a folder opened since, and Return does no more: each
    // edit is taken as typed, and Return presses Save.
    Connections {
        target: root.fallbackName

        function onTextEdited() {
            root.fallbackName.editingFinished()
        }
        function onAccepted() {
            const save = root.fallbackSave()
            if (save && save.enabled)
                save.clicked()
        }
    }

    ConfirmAlert {
        id: replace

        property url file

        objectName: "worksheet-replace-alert"
        parent: Overlay.overlay
        title: qsTr("Replace “%1”?").arg(decodeURIComponent(file.toString().split("/").pop()))
        message: qsTr("A file of that name is already in this folder. Replacing it writes the worksheet over it.")
        confirmText: qsTr("Replace")
        onConfirmed: {
            if (!root.sheet.saveCopy(file))
                root.failed()
        }
        onCancelled: {
            dialog.selectedFile = file
            dialog.open()
        }
    }
}
