import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle
import "tabwalk.js" as TabWalk

// The saved notebook over the real store: the empty notebook, the chips and
// their counts, the row's speech, the note dialog, Unsave and its tombstone,
// the rapid review of the shown items and an item arriving while shown.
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
        verify(item(page, "listColumnEmpty").visible)
        compare(item(item(page, "listColumnEmpty"), "emptyStateTitle").text, "No saved items")
        verify(item(page, "savedNoItem").visible)
        compare(item(item(page, "savedNoItem"), "emptyStateTitle").text, "Select a saved item on the left")
        verify(!item(page, "savedRapidReview").enabled)
    }

    function test_chipsCountsSelectionAndSpeech() {
        fill()
        const page = openPage()
        const texts = ["All 3", "Vocabulary 1", "Kanji 1", "Grammar 1"]
        for (let chip = 0; chip < 4; ++chip)
            compare(item(page, "saved-filter-" + chip).text, texts[chip])
        // Nothing chosen: the first item, revealed and unnumbered, no row marked.
        compare(shownTitle(page), "は")
        verify(item(page, "savedCardFace").revealed)
        verify(!item(item(page, "savedCardFace"), "cardNumber").visible)
        compare(item(item(page, "savedCardFace"), "kindChip").text, "Grammar")
        compare(page.notebook.detailCard.level, "N5") // saved with no level
        verify(!item(page, "saved-row-0").marked)
        Settle.click(testCase, item(page, "saved-row-2"))
        tryVerify(() => item(page, "saved-row-2").marked)
        compare(shownTitle(page), "本")
        // The row's speaker speaks its title and leaves the choice alone.
        const speak = item(item(page, "saved-row-0"), "savedSpeak")
        verify(speak.width > 0 && speak.height > 0)
        Settle.click(testCase, speak)
        tryCompare(study, "singles", ["は"])
        verify(item(page, "saved-row-2").marked)
        // Another kind's chip keeps the choice but shows its first item.
        Settle.click(testCase, item(page, "saved-filter-2"))
        tryVerify(() => shownTitle(page) === "日")
        verify(!item(page, "saved-row-0").marked)
        compare(item(page, "saved-filter-0").text, "All 3")
        Settle.click(testCase, item(page, "saved-filter-1"))
        tryVerify(() => item(page, "saved-row-0").marked)
        compare(shownTitle(page), "本")
    }

    function test_noteDialogAndUnsave() {
        fill()
        const page = openPage()
        const button = item(page, "savedNoteButton")
        compare(button.text, "Add note")
        Settle.click(testCase, button)
        const dialog = item(page, "noteDialog")
        tryVerify(() => dialog.opened)
        const field = item(dialog.contentItem, "noteField")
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
        compare(item(item(page, "saved-row-0"), "savedNoteLine").text, "dòng một")
        // A blank note is no note.
        Settle.click(testCase, button)
        tryVerify(() => dialog.opened)
        compare(field.text, "dòng một\ndòng hai")
        field.text = "  \n "
        Settle.click(testCase, item(dialog.contentItem, "alertConfirm"))
        tryVerify(() => button.text === "Add note")
        // Unsave: the tombstone is written and the detail falls back.
        verify(study.savedTombstones().indexOf("grammar:は") < 0)
        Settle.click(testCase, item(page, "savedUnsaveButton"))
        tryVerify(() => shownTitle(page) === "日")
        compare(study.savedIds(), ["kanji:日", "vocab:本"])
        verify(study.savedTombstones().indexOf("grammar:は") >= 0)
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
        compare(item(page, "saved-filter-1").text, "Vocabulary 2")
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
        compare(item(page, "saved-filter-0").text, "All 4")
    }

    function test_tabReachesEveryControl() {
        fill()
        const window = openWindow()
        const page = window.stack.currentItem
        const names = TabWalk.reached(testCase, window, item(page, "saved-filter-0"), 40)
        for (const name of ["saved-filter-1", "saved-filter-2", "saved-filter-3", "savedRapidReview", "saved-row-0",
                            "saved-row-2", "savedSpeak", "savedNoteButton", "savedUnsaveButton"])
            verify(names.indexOf(name) >= 0, name + " in " + names)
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
