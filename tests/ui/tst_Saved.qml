import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "drawn.js" as Drawn
import "settle.js" as Settle
import "tabwalk.js" as TabWalk

// The saved notebook over the real store: the empty notebook, the chips and
// their counts, the row's speech, the note dialog, Unsave and its tombstone,
// the rapid review of the shown items, an item arriving while shown and
// another item opening at the top.
TestCase {
    id: testCase

    name: "Saved"
    when: windowShown

    Component {
        id: pageWindow

        Window {
            property alias stack: stack

            width: 1100
            height: 760
            visible: true

            StackView {
                id: stack

                anchors.fill: parent
            }
        }
    }

    Component {
        id: savedPage

        SavedItemsPage {}
    }

    function init() {
        QVMotion.reduceMotion = true
        QVColor.dark = false
        study.clearSaved()
        study.clearSpeech()
    }

    function openWindow() {
        const window = createTemporaryObject(pageWindow, testCase)
        verify(window !== null)
        window.stack.push(savedPage, {}, StackView.Immediate)
        Settle.frame(window.stack)
        return window
    }

    function openPage() {
        return openWindow().stack.currentItem
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, name)
        return found
    }

    function shownTitle(page) {
        return item(item(page, "savedCardFace"), "expression").text
    }

    function fill() {
        study.save("vocab", "本", "本", "ほん", "sách", "N5")
        study.save("kanji", "日", "日", "日", "ngày", "N5")
        study.save("grammar", "は", "は", "", "chủ đề", "")
    }

    function test_emptyNotebook() {
        const page = openPage()
        compare(item(page, "listColumnTitle").text, "Saved notebook")
        compare(item(page, "listColumnCount").text, "0 items")
        for (let chip = 0; chip < 4; ++chip)
            verify(item(page, "saved-filter-" + chip).text.endsWith(" · 0"))
        verify(item(page, "listColumnEmpty").visible)
        compare(item(item(page, "listColumnEmpty"), "emptyStateTitle").text, "No saved items")
        compare(item(item(page, "listColumnEmpty"), "emptyStateText").text,
                "Bookmark words, kanji, grammar in Dictionary or Study to save them here.")
        verify(item(page, "savedNoItem").visible)
        compare(item(item(page, "savedNoItem"), "emptyStateTitle").text, "Select a saved item on the left")
        verify(!item(page, "savedRapidReview").enabled)
    }

    function test_chipsCountsSelectionAndSpeech() {
        fill()
        const page = openPage()
        const texts = ["All · 3", "Vocabulary · 1", "Kanji · 1", "Grammar · 1"]
        for (let chip = 0; chip < 4; ++chip)
            compare(item(page, "saved-filter-" + chip).text, texts[chip])
        compare(item(page, "listColumnCount").text, "3 items")
        // Nothing chosen: the first item, revealed and unnumbered, its row marked.
        compare(shownTitle(page), "は")
        verify(item(page, "savedCardFace").revealed)
        verify(!item(item(page, "savedCardFace"), "cardNumber").visible)
        compare(item(item(page, "savedCardFace"), "kindChip").text, "Grammar")
        compare(page.notebook.detailCard.level, "N5") // saved with no level
        // A subtitle equal to the title is not repeated; an empty level shows nothing.
        verify(!item(item(page, "saved-row-1"), "savedSubtitle").visible)
        compare(item(item(page, "saved-row-2"), "savedSubtitle").text, "ほん")
        verify(!item(item(page, "saved-row-0"), "savedLevel").visible)
        compare(item(item(page, "saved-row-2"), "savedLevel").text, "N5")
        verify(item(page, "saved-row-0").marked)
        verify(!item(page, "saved-row-1").marked)
        Settle.click(testCase, item(page, "saved-row-2"))
        tryVerify(() => item(page, "saved-row-2").marked)
        compare(shownTitle(page), "本")
        // The row's speaker speaks its title and leaves the choice alone.
        const speak = item(item(page, "saved-row-0"), "savedSpeak")
        verify(speak.width >= 44 && speak.height >= 44)
        compare(speak.Accessible.name, "Pronounce は")
        Settle.click(testCase, speak)
        tryCompare(study, "singles", ["は"])
        verify(item(page, "saved-row-2").marked)
        // Another kind's chip keeps the choice but shows its first item.
        Settle.click(testCase, item(page, "saved-filter-2"))
        tryVerify(() => shownTitle(page) === "日")
        verify(!item(page, "saved-row-0").marked)
        // The badge counts the shown items, the chips every item of their kind.
        compare(item(page, "listColumnCount").text, "1 item")
        compare(item(page, "saved-filter-0").text, "All · 3")
        Settle.click(testCase, item(page, "saved-filter-1"))
        tryVerify(() => item(page, "saved-row-0").marked)
        compare(shownTitle(page), "本")
    }

    function test_noteDialogAndUnsave() {
        fill()
        const page = openPage()
        const button = item(page, "savedNoteButton")
        const rowNote = item(item(page, "saved-row-0"), "savedRowNote")
        compare(button.text, "Add note")
        compare(rowNote.Accessible.name, "Add note")
        compare(rowNote.symbol, "note.text.badge.plus")
        verify(rowNote.width >= 44 && rowNote.height >= 44)
        verify(!item(item(page, "saved-row-0"), "savedNoteLine").visible)
        Settle.click(testCase, button)
        const dialog = item(page, "noteDialog")
        tryVerify(() => dialog.opened)
        compare(dialog.title, "Notes")
        const field = item(dialog.contentItem, "noteField")
        compare(field.placeholderText, "Write a note…")
        field.text = "dòng một\ndòng hai"
        // Cancel keeps the item as it was.
        Settle.click(testCase, item(dialog.contentItem, "alertCancel"))
        tryVerify(() => !dialog.visible)
        compare(button.text, "Add note")
        Settle.click(testCase, button)
        tryVerify(() => dialog.opened)
        compare(field.text, "")
        field.text = "dòng một\ndòng hai"
        Settle.click(testCase, item(dialog.contentItem, "alertConfirm"))
        tryVerify(() => item(page, "savedDetailNote").text === "dòng một\ndòng hai")
        compare(button.text, "Edit note")
        const noteLine = item(item(page, "saved-row-0"), "savedNoteLine")
        verify(noteLine.visible)
        compare(noteLine.text, "dòng một\ndòng hai")
        compare(noteLine.Accessible.name, "Note: dòng một\ndòng hai")
        compare(rowNote.Accessible.name, "Edit note")
        compare(rowNote.symbol, "note.text")
        // The row's note button opens the same alert, filled; a blank note is no note.
        Settle.click(testCase, rowNote)
        tryVerify(() => dialog.opened)
        compare(field.text, "dòng một\ndòng hai")
        // Keys alone: the note has the focus, Tab moves on to Save and types
        // nothing, Return saves.
        tryVerify(() => field.activeFocus)
        field.cursorPosition = field.length
        keyClick(Qt.Key_Tab)
        compare(field.text, "dòng một\ndòng hai")
        const save = item(dialog.contentItem, "alertConfirm")
        verify(save.activeFocus && save.visualFocus, "Save has the focus")
        keyClick(Qt.Key_Backtab)
        verify(field.activeFocus)
        keyClick("!")
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
        compare(item(page, "savedDetailNote").text, "dòng một\ndòng hai!")
        Settle.click(testCase, rowNote)
        tryVerify(() => dialog.opened)
        field.text = "  \n "
        Settle.click(testCase, item(dialog.contentItem, "alertConfirm"))
        tryVerify(() => button.text === "Add note")
        verify(!noteLine.visible)
        compare(rowNote.symbol, "note.text.badge.plus")
        // Unsave the chosen item: the tombstone is written, the detail falls
        // back and no row is marked until the learner chooses one.
        tryVerify(() => !dialog.visible)
        Settle.click(testCase, item(page, "saved-row-0"))
        tryCompare(page.notebook, "chosenId", "grammar:は")
        verify(study.savedTombstones().indexOf("grammar:は") < 0)
        Settle.click(testCase, item(page, "savedUnsaveButton"))
        tryVerify(() => shownTitle(page) === "日")
        compare(study.savedIds(), ["kanji:日", "vocab:本"])
        verify(study.savedTombstones().indexOf("grammar:は") >= 0)
        compare(page.notebook.highlightedRow, -1)
        // The removed row's delegate goes at the next event loop turn.
        tryVerify(() => item(page, "saved-row-0").itemId === "kanji:日")
        verify(!item(page, "saved-row-0").marked && !item(page, "saved-row-1").marked)
    }

    // Another item (here the first of another kind's chip) opens the detail
    // and its card's back at their tops, the meaning in view; the item shown
    // chosen again keeps where the learner scrolled.
    function test_anotherItemOpensAtTheTop() {
        const longText = word => Array(400).fill(word).join(" ")
        study.save("vocab", "本", "本", "ほん", longText("sách"), "N5")
        study.save("kanji", "日", "日", "日", longText("ngày"), "N5")
        const window = openWindow()
        window.height = 600
        const page = window.stack.currentItem
        const detail = item(page, "savedDetail")
        const face = item(page, "savedCardFace")
        const back = item(face, "cardBack")
        Settle.frame(page)
        verify(back.contentHeight > back.height + 100, "the back is longer than its place")
        verify(detail.contentHeight > detail.height + 50, "the detail is longer than its place")
        // The wheel over the back scrolls it; over the card's header, the detail.
        Settle.wheel(testCase, back, 3)
        Settle.wheel(testCase, detail, 3, detail.width / 2, 40)
        verify(back.contentY > 50 && detail.contentY > 20, "scrolled: " + back.contentY + ", " + detail.contentY)
        const scrolled = [back.contentY, detail.contentY]
        Settle.click(testCase, item(page, "saved-row-0"))
        Settle.frame(page)
        compare([back.contentY, detail.contentY], scrolled, "the same item keeps its place")
        Settle.click(testCase, item(page, "saved-filter-1"))
        tryVerify(() => shownTitle(page) === "本")
        Settle.frame(page)
        const meaning = item(face, "meaning")
        compare(meaning.text, longText("sách"))
        compare(Drawn.offTop(meaning), "")
    }

    function test_rapidReviewOfTheShownItems() {
        fill()
        study.save("vocab", "水", "水", "みず", "nước", "N5")
        const window = openWindow()
        const page = window.stack.currentItem
        Settle.click(testCase, item(page, "saved-filter-1"))
        tryCompare(page.notebook, "count", 2)
        Settle.click(testCase, item(page, "savedRapidReview"))
        tryVerify(() => window.stack.currentItem.objectName === "savedRapidReview")
        const session = window.stack.currentItem.page.session
        tryVerify(() => !session.loading)
        compare(session.count, 2)
        compare(session.deckTitle, "Saved")
        compare(session.current.expression, "水")
        // The push slides on the render thread: the page takes clicks once it has ended.
        tryVerify(() => !window.stack.busy)
        Settle.click(testCase, item(window.stack.currentItem, "savedRapidBack"))
        tryVerify(() => window.stack.currentItem === page)
        compare(window.stack.depth, 1)
        compare(item(page, "saved-filter-1").text, "Vocabulary · 2")
    }

    function test_itemSavedElsewhereAppearsAndSelectionStays() {
        fill()
        const page = openPage()
        Settle.click(testCase, item(page, "saved-row-1"))
        tryVerify(() => item(page, "saved-row-1").marked)
        study.save("vocab", "水", "水", "みず", "nước", "N5")
        // The list makes the new row when it lays out next.
        tryVerify(() => findChild(page, "saved-row-0") !== null && findChild(page, "saved-row-2") !== null
                  && item(page, "saved-row-2").marked)
        verify(!item(page, "saved-row-0").marked)
        compare(item(item(page, "saved-row-0"), "savedTitle").text, "水")
        compare(shownTitle(page), "日")
        compare(item(page, "saved-filter-0").text, "All · 4")
    }

    function test_tabReachesEveryControl() {
        fill()
        const window = openWindow()
        const page = window.stack.currentItem
        const names = TabWalk.reached(testCase, window, item(page, "saved-filter-0"), 40)
        for (const name of ["saved-filter-1", "saved-filter-2", "saved-filter-3", "savedRapidReview", "saved-row-0",
                            "saved-row-2", "savedSpeak", "savedRowNote", "savedNoteButton", "savedUnsaveButton"])
            verify(names.indexOf(name) >= 0, name + " in " + names)
    }

    SignalSpy {
        id: frames

        signalName: "frameSwapped"
    }

    // A note of about `kb` kilobytes in Vietnamese and Japanese, a paragraph
    // of five sentences a line.
    function longNote(kb) {
        const sentence = "Ghi chú: 食べる・飲む・勉強する — ôn lại mỗi ngày, đừng quên nhé!"
        let note = sentence
        for (let n = 1; note.length * 1.4 < kb * 1024; ++n)
            note += (n % 5 === 0 ? "\n" : " ") + sentence
        return note
    }

    // A note of any length shows its first lines in its row, cut short: the
    // other rows stay in the list's view, the whole note is in the note
    // dialog, and the page goes idle within a second (no frame is drawn).
    function test_aLongNoteShowsItsFirstLinesAndThePageGoesIdle_data() {
        return [{ tag: "4.5 KB", kb: 4.5 }, { tag: "60 KB", kb: 60 }, { tag: "800 KB", kb: 800 }]
    }

    function test_aLongNoteShowsItsFirstLinesAndThePageGoesIdle(data) {
        fill()
        const window = openWindow()
        const page = window.stack.currentItem
        const note = longNote(data.kb)
        page.notebook.setNote("grammar:は", note)
        const row = item(page, "saved-row-0")
        const line = item(row, "savedNoteLine")
        tryVerify(() => line.visible)
        frames.target = window
        wait(1000)
        frames.clear()
        wait(500)
        compare(frames.count, 0, "frames drawn with the page still")

        Settle.frame(window.contentItem)
        compare(line.lineCount, 3)
        verify(line.truncated, "the note is cut short")
        verify(row.height < 150, "the row is " + row.height + " high")
        const list = item(page, "listColumnList")
        const last = item(page, "saved-row-2")
        verify(last.mapToItem(list, 0, last.height).y <= list.height, "the last row is in view")
        compare(line.Accessible.name, "Note: " + note)

        // The detail shows the note's first lines too, "Edit note" in view under them.
        Settle.click(testCase, row)
        const detail = item(page, "savedDetail")
        const detailNote = item(detail, "savedDetailNote")
        tryVerify(() => detailNote.visible && detailNote.truncated)
        compare(detailNote.lineCount, 12)
        const edit = item(detail, "savedNoteButton")
        Settle.frame(window.contentItem)
        verify(edit.mapToItem(detail, 0, edit.height).y <= detail.height,
               "\"Edit note\" is " + edit.mapToItem(detail, 0, 0).y + " down a detail " + detail.height + " high")

        Settle.click(testCase, item(row, "savedRowNote"))
        const dialog = item(page, "noteDialog")
        tryVerify(() => dialog.opened)
        verify(item(dialog.contentItem, "noteField").text === note, "the dialog holds the whole note")
        Settle.click(testCase, item(dialog.contentItem, "alertCancel"))
        tryVerify(() => !dialog.visible)
    }

    function test_screenshot() {
        fill()
        const window = openWindow()
        const page = window.stack.currentItem
        Settle.click(testCase, item(page, "saved-row-2"))
        page.notebook.setNote("vocab:本", "Quyển sách trên bàn")
        for (const theme of ["light", "dark"]) {
            QVColor.dark = theme === "dark"
            Settle.frame(window.contentItem)
            grabImage(window.contentItem).save(fakeService.artifactPath("saved-" + theme + ".png"))
        }
    }
}
