import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle
import "drawn.js" as Drawn

// The writing page over the real model, the loopback fake service and a
// stroke store on it: strokes drawn with the mouse and with a stylus, the
// wrong-stroke flash, the pane that stays put under a stroke, the search,
// the badge, the tiles and Tab.
TestCase {
    id: testCase

    name: "Writer"
    when: windowShown

    readonly property string searchPath: "/api/v1/kanji/search"
    // Two strokes from left to right, at the file's heights 700 and 300
    // (y up), so at 200 and 600 on the canvas's 1024 box (y down).
    readonly property var heights: [700, 300]

    Component {
        id: pageWindow

        Window {
            property alias page: page

            width: 1100
            height: 760
            visible: true

            WriterPage {
                id: page

                anchors.fill: parent
            }
        }
    }

    function strokeFile() {
        const outlines = heights.map(y => "M100," + (y + 20) + " L900," + (y + 20) + " L900," + (y - 20) + " L100,"
                                     + (y - 20) + " Z")
        const medians = heights.map(y => [[100, y], [300, y], [500, y], [700, y], [900, y]])
        return JSON.stringify({ strokes: outlines, medians: medians })
    }

    function kanji(ch, reading, radicals) {
        return { ch: ch, level: "N5", strokes: 2, han_viet: [reading], meanings_vi: ["nghĩa " + ch],
                 on_readings: ["ニ"], kun_readings: ["ふた"], radicals: radicals }
    }

    function init() {
        QVMotion.reduceMotion = true
        AppModel.selectedLevel = "N5"
        fakeService.answerJson("GET", searchPath, JSON.stringify([kanji("二", "nhị", ["二"]),
                                                                  kanji("三", "tam", ["一"])]))
        for (const ch of ["二", "三"])
            fakeService.answerJson("GET", "/npm/hanzi-writer-data-jp@0/" + encodeURIComponent(ch) + ".json",
                                   strokeFile())
        fakeService.clear()
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, name)
        return found
    }

    function openPage(height, width) {
        const window = createTemporaryObject(pageWindow, testCase, { height: height ?? 760, width: width ?? 1100 })
        verify(window !== null)
        tryVerify(() => window.page.writer.phase === WriterModel.Practicing)
        waitForRendering(window.page)
        return window.page
    }

    // The points of a stroke's median on the canvas, in the canvas's own
    // coordinates, from left to right (or back).
    function strokePoints(canvas, stroke, reversed) {
        const scale = canvas.side / 1024
        const y = canvas.squareOrigin.y + (900 - heights[stroke]) * scale
        const points = []
        for (let x = 100; x <= 900; x += 50)
            points.push(Qt.point(canvas.squareOrigin.x + x * scale, y))
        return reversed ? points.reverse() : points
    }

    function draw(canvas, points) {
        mousePress(canvas, points[0].x, points[0].y)
        for (let i = 1; i < points.length; ++i)
            mouseMove(canvas, points[i].x, points[i].y)
        mouseRelease(canvas, points[points.length - 1].x, points[points.length - 1].y)
    }

    function test_bothStrokesAlongTheMediansGiveThreeStars() {
        const page = openPage()
        const canvas = item(page, "writer-canvas")
        compare(canvas.side, 308)
        compare(item(page, "writer-badge").text, "Stroke 1/2")
        draw(canvas, strokePoints(canvas, 0, false))
        compare(page.writer.strokeIndex, 1)
        compare(item(page, "writer-badge").text, "Stroke 2/2")
        draw(canvas, strokePoints(canvas, 1, false))
        const result = item(page, "writer-result")
        tryVerify(() => result.visible)
        compare(item(page, "writer-result-text").text, "Perfect — no stroke errors!")
        compare(page.writer.stars, 3)
        compare(item(page, "writer-star-2").symbol, "star.fill")
        compare(item(page, "writer-badge").text, "Stroke 2/2")
        shoot(page, "writer-done-light.png")
        QVColor.dark = true
        shoot(page, "writer-done-dark.png")
        QVColor.dark = false
    }

    function shoot(page, name) {
        waitForRendering(page)
        wait(50)
        grabImage(page.Window.window.contentItem).save(fakeService.artifactPath(name))
    }

    function test_aReversedStrokeTurnsTheBorderSakura() {
        const page = openPage()
        QVMotion.reduceMotion = false
        const canvas = item(page, "writer-canvas")
        draw(canvas, strokePoints(canvas, 0, true))
        compare(page.writer.errors, 1)
        verify(page.writer.flashWrong)
        verify(page.writer.showHint)
        // The border eases into the wrong-stroke look, and out again.
        verify(canvas.wrongFlash < 1, "the border eases in")
        tryCompare(canvas, "wrongFlash", 1)
        waitForRendering(canvas)
        // The border's middle on the left, in the window's picture.
        const at = canvas.mapToItem(null, canvas.squareOrigin.x + 1, canvas.squareOrigin.y + canvas.side / 2)
        const shot = grabImage(page.Window.window.contentItem)
        compare(String(shot.pixel(Math.round(at.x), Math.round(at.y))), String(QVColor.sakura),
                "the border flashes sakura")
        study.advance(300)
        verify(!page.writer.flashWrong)
        verify(canvas.wrongFlash > 0, "the border eases out")
        tryCompare(canvas, "wrongFlash", 0)
    }

    function test_aDownwardStrokeLeavesThePaneWhereItWas() {
        const page = openPage(420)
        const pane = item(page, "writer-practice")
        verify(pane.contentHeight > pane.height)
        pane.contentY = 60
        const canvas = item(page, "writer-canvas")
        const x = canvas.squareOrigin.x + canvas.side / 2
        const points = []
        for (let y = 40; y <= 300; y += 20)
            points.push(Qt.point(x, y))
        draw(canvas, points)
        compare(pane.contentY, 60)
        compare(page.writer.errors, 1)
    }

    // Another kanji opens the pane at its top, its canvas in view, though
    // the one before was scrolled down to the side column under it.
    function test_anotherKanjiOpensThePaneAtItsTop() {
        const page = openPage(600, 785)
        const pane = item(page, "writer-practice")
        verify(pane.contentHeight > pane.height)
        pane.contentY = pane.contentHeight - pane.height
        Settle.click(testCase, item(page, "writer-kanji-三"))
        tryCompare(page.writer, "currentCh", "三")
        tryVerify(() => page.writer.phase === WriterModel.Practicing)
        Settle.frame(page)
        compare(pane.contentY, 0)
    }

    // Every start of a practice opens the pane at its top, its header in
    // view, though the pane was scrolled down to the side column: a word
    // begun on the kanji already written (三三九度 under 三), then the
    // word's next character, that kanji again.
    function test_eachPracticeOpensThePaneAtItsTop() {
        const three = kanji("三", "tam", ["一"])
        three.related_words = [{ expression: "三三九度", reading: "さんさんくど", meaning: "lễ giao bôi" }]
        fakeService.answerJson("GET", searchPath, JSON.stringify([kanji("二", "nhị", ["二"]), three]))
        const page = openPage(600, 785)
        const pane = item(page, "writer-practice")
        Settle.click(testCase, item(page, "writer-kanji-三"))
        tryVerify(() => page.writer.phase === WriterModel.Practicing && page.writer.currentCh === "三")
        const steps = [
            { control: "writer-word-0", progress: "· 三三九度 · さんさんくど 1/4", what: "a word under the kanji written" },
            { control: "writer-next", progress: "· 三三九度 · さんさんくど 2/4", what: "the word's next character, the same kanji" }
        ]
        for (const step of steps) {
            Settle.frame(page)
            verify(pane.contentHeight > pane.height)
            pane.contentY = pane.contentHeight - pane.height
            const control = item(page, step.control)
            const at = control.mapToItem(pane, 0, 0, control.width, control.height)
            verify(at.y >= 0 && at.y + at.height <= pane.height, step.control + " in view, scrolled down")
            Settle.click(testCase, control)
            tryVerify(() => page.writer.phase === WriterModel.Practicing
                      && page.writer.wordProgress === step.progress, 5000, step.what)
            compare(page.writer.currentCh, "三")
            Settle.frame(page)
            compare(Drawn.offTop(item(page, "writer-header")), "", step.what + " opens at the top")
            compare(Drawn.offTop(item(page, "writer-canvas")), "", step.what + ": the canvas's top in view")
        }
    }

    // The side column keeps its 260 beside the 340 canvas where the pane
    // holds both (the default window's); in the smallest window's it goes
    // under the canvas column, as wide as it, both in the pane's middle, and
    // the pane scrolls down to it, never sideways.
    function test_theSideColumn_data() {
        return [
            { tag: "the default window's pane", width: 945, besides: true },
            { tag: "the smallest window's pane", width: 785, besides: false }
        ]
    }

    function test_theSideColumn(data) {
        const page = openPage(600, data.width)
        const pane = item(page, "writer-practice")
        const side = item(page, "writer-side")
        const canvas = item(page, "writer-canvas")
        const column = canvas.parent
        compare(canvas.width, 340)
        verify(pane.contentWidth <= pane.width, "the pane does not scroll sideways")
        const c = column.mapToItem(pane, 0, 0, column.width, column.height)
        const s = side.mapToItem(pane, 0, 0, side.width, side.height)
        if (data.besides) {
            compare(side.width, 260)
            verify(s.x >= c.x + c.width && s.y <= c.y + 1, "the side column stands beside the canvas column")
        } else {
            compare(side.width, column.width)
            compare(s.x, c.x)
            verify(s.y >= c.y + c.height, "the side column stands under the canvas column")
            verify(Math.abs(s.x + s.width / 2 - pane.width / 2) <= 1, "in the pane's middle")
            // The page under the canvas shows it is there.
            const bar = pane.ScrollBar.vertical
            verify(bar.visible && bar.contentItem.opacity > 0 && bar.contentItem.height > 0,
                   "the pane's scroll bar drawn")
        }
        verify(s.x + s.width <= pane.width, "the side column ends inside the pane")
        pane.contentY = Math.max(0, pane.contentHeight - pane.height)
        const r = side.mapToItem(pane, 0, 0, side.width, side.height)
        verify(r.y + r.height <= pane.height, "scrolled down, the side column's foot is in view")
    }

    function test_aStylusStrokeCountsLikeTheMouse() {
        const page = openPage()
        const canvas = item(page, "writer-canvas")
        pen.tabletStroke(canvas, strokePoints(canvas, 0, false))
        compare(page.writer.errors, 0)
        compare(page.writer.strokeIndex, 1)
        compare(page.writer.errors, 0)
        pen.tabletStroke(canvas, strokePoints(canvas, 1, true))
        compare(page.writer.errors, 1)
    }

    // The badge's digits keep one width, so "Stroke 1/2" and "Stroke 2/2" line up.
    function test_theBadgeDigitsAreOneWidth() {
        const page = openPage()
        const metrics = Qt.createQmlObject("import QtQuick; FontMetrics {}", testCase)
        metrics.font = item(page, "writer-badge").font
        const widths = [..."0123456789"].map(digit => metrics.advanceWidth(digit))
        verify(widths.every(width => width === widths[0]), widths.join(","))
        metrics.destroy()
    }

    function test_searchTilesAndBadge() {
        const page = openPage()
        compare(item(item(page, "writerTitleBar"), "pageTitleText").text, "Writing")
        compare(item(page, "countBadgeText").text, "2 characters")
        verify(item(page, "writer-kanji-二").marked)
        const field = item(page, "writer-search-field")
        field.forceActiveFocus()
        keyClick(Qt.Key_T)
        keyClick(Qt.Key_A)
        compare(page.writer.kanjiSearch, "ta")
        compare(item(page, "countBadgeText").text, "1 character")
        Settle.click(testCase, item(page, "writer-search-clear"))
        compare(page.writer.kanjiSearch, "")
        compare(item(page, "countBadgeText").text, "2 characters")

        Settle.click(testCase, item(page, "writer-kanji-三"))
        tryVerify(() => page.writer.phase === WriterModel.Practicing && page.writer.currentCh === "三")
        verify(item(page, "writer-kanji-三").marked)
        compare(item(page, "writer-header-strokes").text, "2 strokes")
    }

    // The lesson control stands in the page's title bar, at its trailing
    // end, not in the kanji list's pane.
    function test_theLessonControlStandsInTheTitleBar() {
        const page = openPage()
        const bar = item(page, "writerTitleBar")
        const lesson = item(page, "game-lesson-picker")
        compare(lesson.text, "Lesson")
        const at = lesson.mapToItem(bar, 0, 0, lesson.width, lesson.height)
        verify(at.x >= bar.width / 2 && at.x + at.width <= bar.width && at.y >= 0 && at.y + at.height <= bar.height,
               "the control lies in the bar's trailing half: " + JSON.stringify(at))
        verify(findChild(item(page, "writerList"), "game-lesson-picker") === null, "none in the list's pane")
    }

    // A tile clicked to choose the kanji takes no Space after it: the
    // strokes written since stay. A tile the keys reached (its ring shown)
    // is chosen by Space.
    function test_spaceChoosesOnlyARingedTile() {
        const page = openPage()
        const canvas = item(page, "writer-canvas")
        const three = item(page, "writer-kanji-三")
        Settle.click(testCase, three)
        tryVerify(() => page.writer.phase === WriterModel.Practicing && page.writer.currentCh === "三")
        verify(three.activeFocus && !three.visualFocus, "the click gave the tile the focus, with no ring")
        draw(canvas, strokePoints(canvas, 0, false))
        compare(page.writer.strokeIndex, 1)
        keyClick(Qt.Key_Space)
        wait(0)
        compare(page.writer.strokeIndex, 1, "the stroke written stays")
        compare(item(page, "writer-badge").text, "Stroke 2/2")

        const two = item(page, "writer-kanji-二")
        for (let i = 0; i < 12 && page.Window.activeFocusItem !== two; ++i)
            keyClick(Qt.Key_Backtab)
        compare(page.Window.activeFocusItem, two)
        verify(two.visualFocus, "the keys ring the tile")
        keyClick(Qt.Key_Space)
        tryVerify(() => page.writer.phase === WriterModel.Practicing && page.writer.currentCh === "二")
    }

    function test_tabReachesTheTilesAndTheControls() {
        const page = openPage()
        item(page, "writer-search-field").forceActiveFocus()
        const reached = []
        for (let i = 0; i < 12; ++i) {
            keyClick(Qt.Key_Tab)
            reached.push(page.Window.activeFocusItem?.objectName ?? "")
        }
        verify(reached.indexOf("writer-kanji-二") >= 0, reached.join(","))
        verify(reached.indexOf("writer-sample") >= 0, reached.join(","))
    }
}
