import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import Tanviro.Testing
import "settle.js" as Settle

// Where "Save a copy…" opens in a run started from a folder that is not the
// learner's documents: in the documents folder (the home folder while there
// is none, else the XDG documents directory the desktop names), and once a
// copy was saved, in the folder it went to, on every worksheet page for the
// rest of the run. A file of its own, so that its run has saved nothing
// before it.
TestCase {
    id: testCase

    name: "WorksheetCopyFolder"
    when: windowShown

    Component {
        id: pageWindow

        QVApplicationWindow {
            property alias page: page

            width: 1020
            height: 600
            visible: true

            WorksheetPage {
                id: page

                anchors.fill: parent
            }
        }
    }

    function initTestCase() {
        QVMotion.reduceMotion = true
        testModel.selectedLevel = "N5"
        fakeService.answerJson("GET", "/api/v1/kanji/search",
                               JSON.stringify([{ ch: "日", level: "N5", strokes: 4, han_viet: ["nhật"] }]))
    }

    function shown(parent, name) {
        tryVerify(() => findChild(parent, name) !== null && findChild(parent, name).visible, 5000, name + " shown")
        return findChild(parent, name)
    }

    // A new worksheet page exported, and "Save a copy…" chosen: the file
    // dialog it shows, and the window's overlay the dialog lies on.
    function saveCopyDialog() {
        const window = createTemporaryObject(pageWindow, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        const page = window.page
        Settle.click(testCase, shown(page, "worksheet-export"))
        Settle.click(testCase, shown(page, "worksheet-share"))
        Settle.click(testCase, shown(page, "worksheet-save-copy"))
        const dialog = findChild(page, "worksheet-save-dialog")
        tryVerify(() => dialog.visible)
        return { dialog: dialog, overlay: page.Overlay.overlay }
    }

    // The dialog shows `folder`, whose file `fileName` its list draws.
    function verifyShows(d, folder, fileName) {
        compare(d.dialog.currentFolder, folder)
        const list = shown(d.overlay, "fileDialogListView")
        tryVerify(() => {
            for (let i = 0; i < list.count; ++i) {
                const row = findChild(list, "fileDialogDelegate" + i)
                if (row && String(row.file).endsWith("/" + fileName))
                    return true
            }
            return false
        }, 5000, "the list draws " + fileName)
    }

    function test_theDialogOpensInTheDocumentsThenWhereTheLastCopyWent() {
        const home = Files.emptyFolder()
        const work = Files.emptyFolder()
        verify(Files.write(Qt.resolvedUrl(work + "/work.pdf"), "%PDF"))
        verify(Files.write(Qt.resolvedUrl(home + "/home.pdf"), "%PDF"))
        Files.setHome(home)
        verify(Files.setWorkingFolder(work))
        // No documents folder: the home folder.
        verifyShows(saveCopyDialog(), home, "home.pdf")

        // The documents folder the desktop names in its user-dirs file.
        const documents = Qt.resolvedUrl(home + "/Papers")
        verify(Files.makeFolder(documents))
        verify(Files.write(Qt.resolvedUrl(documents + "/papers.pdf"), "%PDF"))
        verify(Files.makeFolder(Qt.resolvedUrl(home + "/.config")))
        verify(Files.write(Qt.resolvedUrl(home + "/.config/user-dirs.dirs"), 'XDG_DOCUMENTS_DIR="$HOME/Papers"\n'))
        const first = saveCopyDialog()
        verifyShows(first, documents, "papers.pdf")

        // The learner saves a copy in another folder.
        const elsewhere = Files.emptyFolder()
        first.dialog.currentFolder = elsewhere
        const name = shown(first.overlay, "fileNameTextField")
        name.forceActiveFocus()
        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (const key of "mine")
            keyClick(key)
        keyClick(Qt.Key_Return)
        tryVerify(() => !first.dialog.visible)
        tryVerify(() => Files.head(Qt.resolvedUrl(elsewhere + "/mine.pdf"), 4) === "%PDF", 5000, "the copy saved")
        // The folder of the last copy, on a new page.
        verifyShows(saveCopyDialog(), elsewhere, "mine.pdf")
    }
}
