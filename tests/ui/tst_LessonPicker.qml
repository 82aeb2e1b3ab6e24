import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The lesson picker sheet over its real model and the loopback fake
// service, in a window of the application's smallest and default sizes:
// every opening lays its lessons out as the first one does, and the alert
// of a lesson that cannot be had gives the focus back to the row picked.
TestCase {
    id: testCase

    name: "LessonPicker"
    when: windowShown

    readonly property int lessonCount: 8

    Component {
        id: pickerWindow

        Window {
            property alias sheet: sheet

            visible: true

            LessonPickerSheet {
                id: sheet

                level: "N5"
            }
        }
    }

    function init() {
        QVMotion.reduceMotion = false
        const lessons = []
        for (let n = 1; n <= lessonCount; ++n)
            lessons.push({ lesson_no: n, title: "Lesson " + n, description_vi: "", vocab_count: n === 5 ? 0 : 2,
                           kanji_count: 0, grammar_count: 0, is_review_block: false })
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons", JSON.stringify(lessons))
        fakeService.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons/5", study.lessonJson(5, 0))
        fakeService.answerJson("GET", "/api/v1/collocations", "[]")
        fakeService.answerJson("GET", "/api/v1/word-pairs", "[]")
    }

    function sizes_data() {
        return [{ tag: "1020x600", width: 1020, height: 600 }, { tag: "1180x680", width: 1180, height: 680 }]
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, name)
        return found
    }

    function distance(a, b) {
        return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b)
    }

    // Opens the sheet and waits until its lessons are drawn.
    function openLessons(window) {
        window.sheet.open()
        tryVerify(() => window.sheet.opened)
        const list = item(window.sheet.contentItem, "pickerList")
        tryVerify(() => list.visible && list.count === lessonCount)
        Settle.frame(list)
        return list
    }

    function close(window) {
        mouseClick(item(window.sheet.contentItem, "sheetClose"))
        tryVerify(() => !window.sheet.visible)
    }

    // Each row's box inside the sheet, as "y,height" or "-" when the list
    // shows none of it; fails unless the first rows lie whole inside the
    // list and the sheet.
    function rowBoxes(window, list) {
        const sheetItem = window.sheet.background
        const boxes = []
        for (let i = 0; i < lessonCount; ++i) {
            const row = list.itemAtIndex(i)
            const inList = row ? row.mapToItem(list, 0, 0, row.width, row.height) : null
            if (!inList || inList.y >= list.height || inList.y + inList.height <= 0) {
                boxes.push("-")
                continue
            }
            const box = row.mapToItem(sheetItem, 0, 0, row.width, row.height)
            boxes.push(Math.round(box.x) + "," + Math.round(box.y) + "," + Math.round(box.width) + "x"
                       + Math.round(box.height))
            if (i < 3) {
                verify(inList.y >= 0 && inList.y + inList.height <= list.height, "row " + i + " inside the list")
                verify(box.y >= 0 && box.y + box.height <= sheetItem.height, "row " + i + " inside the sheet")
            }
        }
        return boxes
    }

    // Opened three times in one window, the sheet draws its rows where the
    // first opening did, the first ones whole, and looks the same.
    function test_everyOpeningLaysTheLessonsOutAsTheFirst_data() {
        return sizes_data()
    }

    function test_everyOpeningLaysTheLessonsOutAsTheFirst(data) {
        const window = createTemporaryObject(pickerWindow, testCase, { width: data.width, height: data.height })
        let first = null
        let firstImage = null
        for (let opening = 1; opening <= 3; ++opening) {
            const list = openLessons(window)
            const boxes = rowBoxes(window, list)
            const image = grabImage(window.contentItem)
            if (first === null) {
                first = boxes
                firstImage = image
                verify(boxes[2] !== "-", "three rows show")
            } else {
                compare(boxes, first, "opening " + opening)
                verify(image.equals(firstImage), "opening " + opening + " looks as the first")
            }
            close(window)
        }
    }

    // A row whose lesson has no cards, picked by a click, then by keys:
    // "Close" on the alert (or Escape) gives the focus back to that row,
    // ringed when keys picked it, and the keys act on it again.
    function test_theAlertGivesTheFocusBackToTheRowPicked_data() {
        return sizes_data()
    }

    function test_theAlertGivesTheFocusBackToTheRowPicked(data) {
        const window = createTemporaryObject(pickerWindow, testCase, { width: data.width, height: data.height })
        const list = openLessons(window)
        const alert = item(window.sheet.contentItem, "pickerAlert")
        const row = list.itemAtIndex(4)
        compare(row.lessonNo, 5)

        mouseClick(row)
        tryVerify(() => alert.opened)
        mouseClick(item(alert.contentItem, "alertCancel"))
        tryVerify(() => !alert.visible)
        compare(window.sheet.picker.picking, 0)
        verify(row.activeFocus, "the clicked row has the focus again")
        verify(!row.visualFocus, "without the ring")

        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Backtab)
        verify(row.visualFocus, "keys reach the row")
        keyClick(Qt.Key_Return)
        tryVerify(() => alert.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !alert.visible)
        compare(window.sheet.picker.picking, 0)
        verify(row.activeFocus, "the row picked by keys has the focus again")
        verify(row.visualFocus, "with its ring")
        Settle.frame(row)
        // Above the row (the list clips its sides).
        const ringAt = row.mapToItem(null, row.width / 2, -2)
        const drawn = grabImage(window.contentItem).pixel(Math.round(ringAt.x), Math.round(ringAt.y))
        verify(distance(drawn, QVColor.accent) < distance(drawn, QVColor.canvas), "the ring is drawn: " + drawn)
        keyClick(Qt.Key_Return)
        tryVerify(() => alert.opened, 5000, "Return picks it once more")
        mouseClick(item(alert.contentItem, "alertCancel"))
        tryVerify(() => !alert.visible)
        verify(row.visualFocus, "Close gives it back too")
        close(window)
    }
}
