import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import Tanviro.Testing
import "contrast.js" as Contrast
import "settle.js" as Settle

// The worksheet page over its real model and the loopback fake service:
// loading, failure and split states, the page rows and the characters of the
// shown page, paging, and the export control from Export PDF to Share PDF
// and back, with Open handed to the desktop.
TestCase {
    id: testCase

    name: "Worksheet"
    when: windowShown

    readonly property string searchPath: "/api/v1/kanji/search"
    readonly property var seven: ["日", "本", "学", "生", "人", "大", "水"]

    Component {
        id: pageWindow

        QVApplicationWindow {
            property alias page: page

            width: 1100
            height: 760
            visible: true

            WorksheetPage {
                id: page

                anchors.fill: parent
            }
        }
    }

    function kanji(ch, index) {
        return { ch: ch, level: "N5", strokes: index + 2, han_viet: ["âm " + index], meanings_vi: ["nghĩa " + index] }
    }

    function serve(characters) {
        fakeService.answerJson("GET", searchPath, JSON.stringify(characters.map(kanji)))
    }

    function init() {
        QVMotion.reduceMotion = true
        QVColor.dark = false
        testModel.selectedLevel = "N5"
        serve(seven)
        fakeService.clear()
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, name)
        return found
    }

    function openPage() {
        const window = createTemporaryObject(pageWindow, testCase)
        verify(window !== null)
        tryVerify(() => !window.page.sheet.loading)
        tryVerify(() => findChild(window.page, "worksheet-page-1") !== null)
        Settle.frame(window.page)
        return window
    }

    function shoot(window, name) {
        Settle.frame(window.contentItem)
        grabImage(window.contentItem).save(fakeService.artifactPath(name))
    }

    function test_loadingThenTheSplitWithPagesAndCharacters() {
        fakeService.hold("GET", searchPath, JSON.stringify(seven.map(kanji)))
        const window = createTemporaryObject(pageWindow, testCase)
        const page = window.page
        tryVerify(() => fakeService.heldCount() === 1)
        verify(item(page, "worksheetLoading").visible)
        verify(!item(page, "worksheetSplit").visible)
        verify(fakeService.releaseNext())
        tryVerify(() => item(page, "worksheetSplit").visible)
        compare(fakeService.queries(searchPath), ["q=&limit=50&level=N5"])

        compare(item(page, "countBadgeText").text, "2 pages")
        compare(item(item(page, "worksheetTitleBar"), "pageTitleText").text, "Worksheet")
        compare(item(page, "worksheetListSubtitle").text, "7 kanji · 5 per page · A4 grid")
        compare(item(page, "worksheetSubtitle").text, "5 per page · 7 characters · standard grid")
        tryVerify(() => findChild(page, "worksheet-page-1") !== null)
        compare(item(item(page, "worksheet-page-0"), "pageRowCharacters").text, "日 · 本 · 学 · 生 · 人")
        compare(item(item(page, "worksheet-page-1"), "pageRowCount").text, "2 characters")
        verify(item(page, "worksheet-page-0").marked)
        compare(item(page, "worksheet-position").text, "1/2")
        verify(!item(page, "worksheet-previous").enabled)
        tryCompare(item(page, "worksheetCharacters"), "visible", true)
        compare(findChildren(page, "sheetKanjiRow").length, 5)
        compare(item(page, "sheetKanjiMeaning").text, "nghĩa 0")

        // A page row shows that page; next and previous stop at the ends.
        Settle.click(testCase, item(page, "worksheet-page-1"))
        tryVerify(() => item(page, "worksheet-page-1").marked)
        compare(item(page, "worksheet-position").text, "2/2")
        verify(!item(page, "worksheet-next").enabled)
        tryVerify(() => findChildren(page, "sheetKanjiRow").length === 2)
        Settle.click(testCase, item(page, "worksheet-previous"))
        compare(page.sheet.page, 0)
        Settle.click(testCase, item(page, "worksheet-next"))
        compare(page.sheet.page, 1)
        shoot(window, "worksheet-light.png")
        QVColor.dark = true
        shoot(window, "worksheet-dark.png")
        QVColor.dark = false
    }

    // Another page opens the preview at its top, though the one before was
    // scrolled to its foot: by the next and previous buttons and by a page
    // row.
    function test_eachPageOpensAtItsTop() {
        const window = openPage()
        const page = window.page
        const scroller = item(page, "worksheetScroller")
        verify(scroller.contentHeight > scroller.height, "the page is taller than the pane")
        const turns = [
            { name: "worksheet-next", to: 1 },
            { name: "worksheet-previous", to: 0 },
            { name: "worksheet-page-1", to: 1 }
        ]
        for (const turn of turns) {
            scroller.contentY = scroller.contentHeight - scroller.height
            Settle.click(testCase, item(page, turn.name))
            compare(page.sheet.page, turn.to, turn.name)
            compare(scroller.contentY, 0, turn.name + ": the page at its top")
        }
    }

    function findChildren(parent, name) {
        const found = []
        const visit = node => {
            if (node.objectName === name)
                found.push(node)
            for (let i = 0; i < node.children.length; ++i)
                visit(node.children[i])
        }
        visit(parent)
        return found
    }

    // The shown page's kanji written twice while the split is hidden, as a
    // level's load does (the lesson's, the new level's, then every level's),
    // the rows of the first deleted before the second comes with no frame
    // between, then the split shown: the characters' rows stand one under
    // the other inside the list, the last ones written.
    function test_charactersWrittenTwiceWhileHiddenThenShown() {
        const window = openPage()
        const page = window.page
        const split = item(page, "worksheetSplit")
        split.visible = false
        page.sheet.searchQuery = "本"
        Frames.deleteLaterNow()
        page.sheet.searchQuery = ""
        Frames.deleteLaterNow()
        split.visible = true
        Settle.frame(page)
        const rows = findChildren(page, "sheetKanjiRow")
        compare(rows.map(row => item(row, "sheetKanjiCharacter").text), seven.slice(0, 5))
        const list = item(page, "listColumnList")
        for (let i = 0; i < rows.length; ++i) {
            const box = rows[i].mapToItem(list.contentItem, 0, 0, rows[i].width, rows[i].height)
            verify(box.width > 200 && box.height > 30, "row " + i + " is laid out")
            if (i > 0)
                verify(box.y >= rows[i - 1].mapToItem(list.contentItem, 0, rows[i - 1].height).y,
                       "row " + i + " stands under the one before")
        }
    }

    function test_aFailedLoadFillsTheScreenAndTryAgainReloads() {
        fakeService.answerJson("GET", searchPath, "{\"detail\":\"down\"}", 500)
        const window = createTemporaryObject(pageWindow, testCase)
        const page = window.page
        tryVerify(() => !page.sheet.loading)
        const failure = item(page, "worksheetFailure")
        verify(failure.visible)
        verify(!item(page, "worksheetSplit").visible)
        compare(item(failure, "emptyStateTitle").text, "Couldn't load")
        verify(item(failure, "emptyStateText").text.length > 0)
        compare(item(failure, "emptyStateText").textFormat, Text.PlainText)
        serve(seven)
        Settle.click(testCase, item(failure, "emptyStateAction"))
        tryVerify(() => item(page, "worksheetSplit").visible)
        compare(page.sheet.kanjiCount, 7)
    }

    function test_exportTurnsToShareUntilTheFilterChangesAndOpenReachesTheDesktop() {
        const window = openPage()
        const page = window.page
        const exportButton = item(page, "worksheet-export")
        verify(exportButton.enabled)
        Settle.click(testCase, exportButton)
        tryVerify(() => findChild(page, "worksheet-share").visible)
        verify(!exportButton.visible)
        const url = page.sheet.pdfUrl.toString()
        verify(url.startsWith("file:///") && url.endsWith("/worksheets/tanviro-luyenviet-N5.pdf"), url)

        // Paging keeps the file.
        Settle.click(testCase, item(page, "worksheet-next"))
        verify(item(page, "worksheet-share").visible)

        // Open hands the file to the desktop.
        const opened = study.opened.length
        Settle.click(testCase, item(page, "worksheet-share"))
        const menu = item(page, "worksheet-share-menu")
        tryVerify(() => menu.opened)
        const open = menu.itemAt(0)
        Settle.click(testCase, open)
        tryCompare(study.opened, "length", opened + 1)
        compare(study.opened[opened], url)

        // One typed character turns it back.
        const filter = item(page, "worksheet-filter")
        filter.forceActiveFocus()
        keyClick(Qt.Key_Z)
        tryVerify(() => item(page, "worksheet-export").visible)
        compare(page.sheet.page, 0)
        compare(page.sheet.filteredCount, 0)
        compare(item(page, "worksheet-position").text, "1/1")
        verify(item(page, "worksheet-export").enabled, "kanji are loaded, so one empty page can be written")
        verify(!item(page, "worksheetCharacters").visible)
        Settle.click(testCase, item(page, "worksheet-filter-clear"))
        compare(page.sheet.searchQuery, "")
        compare(page.sheet.filteredCount, 7)
    }

    // The first item under `parent` that shows `text` and can be clicked.
    function button(parent, text) {
        const visit = node => {
            if (node.visible && node.text === text && node.clicked !== undefined)
                return node
            for (let i = 0; i < node.children.length; ++i) {
                const found = visit(node.children[i])
                if (found)
                    return found
            }
            return null
        }
        const found = visit(parent)
        verify(found !== null, "a button " + text)
        return found
    }

    // The export written, "Save a copy…" opens the desktop's file dialog
    // (here Qt's own, which loads its folder list at run time) over the page
    // in `folder`, on the exported file's name. The runner lives on.
    function openSaveDialog(folder) {
        const window = openPage()
        const page = window.page
        // The keys go to the active window.
        window.requestActivate()
        tryVerify(() => window.active)
        Settle.click(testCase, item(page, "worksheet-export"))
        tryVerify(() => findChild(page, "worksheet-share").visible)
        const dialog = item(page, "worksheet-save-dialog")
        dialog.currentFolder = folder
        Settle.click(testCase, item(page, "worksheet-share"))
        const menu = item(page, "worksheet-share-menu")
        tryVerify(() => menu.opened)
        Settle.click(testCase, item(menu.contentItem, "worksheet-save-copy"))
        tryVerify(() => dialog.visible)
        // The dialog lies on the window's overlay.
        const overlay = page.Overlay.overlay
        const name = item(overlay, "fileNameTextField")
        tryVerify(() => name.visible)
        compare(name.text, "tanviro-luyenviet-N5.pdf")
        return { window: window, page: page, dialog: dialog, overlay: overlay, name: name }
    }

    // Types `text` over the dialog's file name.
    function typeName(d, text) {
        d.name.forceActiveFocus()
        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (const key of text)
            keyClick(key)
    }

    // The row of the dialog's folder list that names `fileName`.
    function folderRow(d, fileName) {
        const list = item(d.overlay, "fileDialogListView")
        let row = null
        tryVerify(() => {
            for (let i = 0; i < list.count && !row; ++i) {
                const candidate = findChild(list, "fileDialogDelegate" + i)
                if (candidate && String(candidate.file).endsWith("/" + fileName))
                    row = candidate
            }
            return row !== null
        }, 5000, "the folder list shows " + fileName)
        return row
    }

    function exported(d) {
        return d.page.sheet.pdfUrl
    }

    // A name typed without ".pdf" takes it, with Return as with Save: the
    // copy is the exported file byte for byte. The folder names of the path
    // bar read on what they are drawn on in either scheme.
    function test_saveACopyWritesTheFileTheDialogNames_data() {
        return [
            { tag: "Return, light", dark: false, withReturn: true },
            { tag: "Save, dark", dark: true, withReturn: false }
        ]
    }

    function test_saveACopyWritesTheFileTheDialogNames(data) {
        QVColor.dark = data.dark
        const folder = Files.emptyFolder()
        const d = openSaveDialog(folder)
        const save = button(d.overlay, "Save")
        verify(save.enabled)

        // The folder's own name in the path bar, as drawn: its text's colour
        // is on screen there, against the bar under the name's padding.
        const crumb = button(d.overlay, folder.toString().split("/").pop())
        Settle.frame(d.overlay)
        const image = grabImage(d.overlay)
        const box = crumb.mapToItem(d.overlay, 0, 0, crumb.width, crumb.height)
        const ink = crumb.contentItem.color
        verify(Contrast.count(image, box, ink) > 0, "the folder name is drawn in " + ink)
        const ground = image.pixel(box.x + 2, box.y + 2)
        const ratio = Contrast.ratio(ink, ground)
        verify(ratio >= 4.5, "the folder name's contrast is " + ratio.toFixed(2))

        typeName(d, "copy")
        if (data.withReturn)
            keyClick(Qt.Key_Return)
        else
            mouseClick(save)
        tryVerify(() => !d.dialog.visible)
        tryVerify(() => Files.same(folder + "/copy.pdf", exported(d)), 5000, "the copy is the exported file")
        verify(!Files.same(folder + "/copy", exported(d)), "no copy without the suffix")
        verify(!item(d.page, "worksheet-copy-failed").visible)
    }

    // The dialog opens ready for a name: one typed at once over the offered
    // name, then Return, writes the copy, ".pdf" added.
    function test_aNameTypedAsTheDialogOpensWritesTheCopy() {
        const folder = Files.emptyFolder()
        const d = openSaveDialog(folder)
        for (const key of "mine")
            keyClick(key)
        keyClick(Qt.Key_Return)
        tryVerify(() => !d.dialog.visible)
        tryVerify(() => Files.same(folder + "/mine.pdf", exported(d)), 5000, "the copy is the exported file")
        verify(!item(d.page, "worksheet-copy-failed").visible)
    }

    // Up a folder and into another from the list: the name typed there and
    // Save write the copy in that folder.
    function test_aCopyGoesToTheFolderOpenedInTheDialog() {
        const first = Files.emptyFolder()
        const second = Files.emptyFolder()
        const d = openSaveDialog(first)
        const visit = node => {
            if (node.icon !== undefined && String(node.icon.source).indexOf("up-icon") >= 0)
                return node
            for (let i = 0; i < node.children.length; ++i) {
                const found = visit(node.children[i])
                if (found)
                    return found
            }
            return null
        }
        mouseClick(visit(d.overlay))
        tryCompare(d.dialog, "currentFolder", Qt.resolvedUrl(first.toString().replace(/\/[^/]*$/, "")))
        mouseDoubleClickSequence(folderRow(d, second.toString().split("/").pop()))
        tryCompare(d.dialog, "currentFolder", second)
        typeName(d, "copy")
        mouseClick(button(d.overlay, "Save"))
        tryVerify(() => !d.dialog.visible)
        tryVerify(() => Files.same(second + "/copy.pdf", exported(d)), 5000, "the copy is in the folder opened")
    }

    // An existing PDF chosen in the list is replaced only once the learner
    // says so: Cancel leaves it as it was and brings the dialog back.
    function test_replacingAFileAsksFirst() {
        const folder = Files.emptyFolder()
        const old = folder + "/old.pdf"
        verify(Files.write(old, "the learner's own"))
        const d = openSaveDialog(folder)
        mouseClick(folderRow(d, "old.pdf"))
        tryCompare(d.name, "text", "old.pdf")
        keyClick(Qt.Key_Return)
        const alert = item(d.page, "worksheet-replace-alert")
        tryVerify(() => alert.opened)
        compare(alert.title, "Replace “old.pdf”?")
        Settle.click(testCase, item(alert.contentItem, "alertCancel"))
        tryVerify(() => d.dialog.visible)
        compare(Files.head(old, 100), "the learner's own")

        tryCompare(d.name, "text", "old.pdf")
        mouseClick(button(d.overlay, "Save"))
        tryVerify(() => alert.opened)
        Settle.click(testCase, item(alert.contentItem, "alertConfirm"))
        tryVerify(() => !alert.visible)
        tryVerify(() => Files.same(old, exported(d)), 5000, "the file is replaced by the copy")
        verify(!d.dialog.visible)
    }

    // A copy that cannot be written (a name longer than the file system
    // takes) says so.
    function test_aCopyThatCannotBeWrittenSaysSo() {
        const folder = Files.emptyFolder()
        const d = openSaveDialog(folder)
        typeName(d, "x".repeat(300))
        keyClick(Qt.Key_Return)
        tryVerify(() => !d.dialog.visible)
        tryVerify(() => item(d.page, "worksheet-copy-failed").visible)
        compare(item(d.page, "worksheet-copy-failed").text, "Couldn't save the copy.")
    }

    function test_nothingLoadedDisablesTheExport() {
        fakeService.answerJson("GET", searchPath, "[]")
        const window = createTemporaryObject(pageWindow, testCase)
        const page = window.page
        tryVerify(() => !page.sheet.loading && page.sheet.kanjiCount === 0 && fakeService.queries(searchPath).length === 2)
        compare(fakeService.queries(searchPath), ["q=&limit=50&level=N5", "q=&limit=50"])
        verify(item(page, "worksheetSplit").visible)
        verify(!item(page, "worksheet-export").enabled)
        compare(item(page, "countBadgeText").text, "1 page")
        compare(item(page, "worksheet-position").text, "1/1")
    }
}
