import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "contrast.js" as Contrast
import "settle.js" as Settle
import "tabwalk.js" as TabWalk

// The reading page over the real list model and the loopback fake service:
// the genre chips, the rows, the passage pane (listen, translation, look-up,
// answers and banner) and a failed load with its retry.
TestCase {
    id: testCase

    name: "Reader"
    when: windowShown

    readonly property string readingPath: "/api/v1/reading"
    readonly property string text1: "きょうは本を読みます。"

    Component {
        id: pageWindow

        Window {
            property alias page: page

            width: 1100
            height: 760
            visible: true

            ReaderPage {
                id: page

                anchors.fill: parent
            }
        }
    }

    function passage(id, genre, questions, vi) {
        const value = { id: id, level: "N5", genre: genre, topic: "Topic " + id,
                        passage_ja: id === "p1" ? text1 : "別の文です。", questions: questions }
        if (vi !== undefined)
            value.passage_vi = vi
        return value
    }

    function question(qNo, answerIndex, explanation) {
        const value = { q_no: qNo, question_ja: "質問" + qNo, options: ["あ", "い", "う"], answer_index: answerIndex }
        if (explanation !== undefined)
            value.explanation_vi = explanation
        return value
    }

    function serve(list) {
        fakeService.answerJson("GET", readingPath, JSON.stringify(list))
    }

    function init() {
        QVMotion.reduceMotion = true
        QVColor.dark = false
        AppModel.selectedLevel = "N5"
        serve([passage("p1", "short", [question(1, 0, "Giải thích"), question(2, 1), question(3, 2)], "Hôm nay tôi đọc sách."),
               passage("p2", "poem", [])])
        fakeService.clear()
        study.clearSpeech()
    }

    function openPage() {
        const window = createTemporaryObject(pageWindow, testCase)
        verify(window !== null)
        tryVerify(() => !window.page.passages.loading)
        waitForRendering(window.page)
        return window.page
    }

    // Clicks an answer row once the pane has scrolled it into view.
    function pick(page, name) {
        const pane = item(page, "passagePane")
        const row = item(page, name)
        pane.contentY = Math.min(Math.max(0, pane.contentHeight - pane.height),
                                 row.mapToItem(pane.contentItem, 0, 0).y - 40)
        Settle.click(testCase, row)
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, name)
        return found
    }

    function test_rowsChipsAndTheFirstPassage() {
        const page = openPage()
        compare(fakeService.queries(readingPath), ["limit=20&has_questions=true&level=N5"])
        compare(item(page, "countBadgeText").text, "2 passages")
        tryVerify(() => findChild(page, "reader-row-1") !== null)
        // An unknown genre shows as it came.
        compare(item(item(page, "reader-row-1"), "passageGenre").text, "poem")
        verify(item(page, "reader-row-0").marked)
        const genre = item(item(page, "reader-row-0"), "passageGenre")
        const count = item(item(page, "reader-row-0"), "passageCount")
        compare(genre.text, "Short text")
        verify(genre.mapToItem(count, genre.width, 0).x < 0, "the genre ends before the count")
        compare(item(page, "readerPassage").text, text1)
        // A chip, also the selected one, reloads.
        Settle.click(testCase, item(page, "reader-genre-short"))
        tryVerify(() => fakeService.queries(readingPath).length === 2)
        compare(fakeService.queries(readingPath)[1], "limit=20&has_questions=true&level=N5&genre=short")
        Settle.click(testCase, item(page, "reader-genre-short"))
        tryVerify(() => fakeService.queries(readingPath).length === 3)
        tryVerify(() => !page.passages.loading)
        tryVerify(() => findChild(page, "reader-row-1") !== null)
        // A row shows its passage, marked.
        Settle.click(testCase, item(page, "reader-row-1"))
        tryVerify(() => item(page, "readerPassage").text === "別の文です。")
        verify(item(page, "reader-row-1").marked)
        verify(!item(page, "reader-row-0").marked)
        // A passage with no questions is complete at once.
        verify(item(page, "readerBanner").visible)
        compare(item(page, "readerScore").text, "0/0 correct")
    }

    // The shown passage's topic heads the pane, drawn in ink above the
    // passage card; another passage brings its own.
    function test_theTopicHeadsThePassage() {
        const page = openPage()
        const topic = item(page, "readerTopic")
        compare(topic.text, "Topic p1")
        compare(topic.lineCount, 1)
        const line = topic.mapToItem(page, 0, 0, topic.contentWidth, topic.contentHeight)
        const card = item(page, "readerPassageCard").mapToItem(page, 0, 0)
        verify(line.y + line.height <= card.y, "the topic stands above the card")
        const ink = Contrast.count(grabImage(page), line, QVColor.ink)
        verify(ink > 50, "the topic is drawn in ink (" + ink + " pixels)")
        Settle.click(testCase, item(page, "reader-row-1"))
        tryVerify(() => findChild(page, "readerTopic")?.text === "Topic p2")
    }

    function test_answersAreFinalAndTheBannerScores() {
        const page = openPage()
        verify(!item(page, "readerBanner").visible)
        const explanation = item(page, "reader-q1-explanation")
        verify(!explanation.visible)
        pick(page, "reader-q1-opt0")
        tryCompare(item(page, "reader-q1-opt0"), "rowState", "pickedRight")
        verify(explanation.visible)
        pick(page, "reader-q1-opt1")
        compare(item(page, "reader-q1-opt1").rowState, "missed", "the first pick is final")
        pick(page, "reader-q2-opt0")
        compare(item(page, "reader-q2-opt0").rowState, "pickedWrong")
        compare(item(page, "reader-q2-opt1").rowState, "correct")
        verify(!item(page, "reader-q2-explanation").visible, "no explanation, no block")
        verify(!item(page, "readerBanner").visible)
        pick(page, "reader-q3-opt2")
        tryVerify(() => item(page, "readerBanner").visible)
        compare(item(page, "readerScore").text, "2/3 correct")
    }

    function test_listenTranslateAndLookUp() {
        const page = openPage()
        const listen = item(page, "reader-tts")
        compare(listen.symbol, "speaker.wave.2")
        Settle.click(testCase, listen)
        compare(study.singles, [text1])
        // The engine speaking the passage turns the icon into stop, which stops.
        speech.speak(text1)
        tryCompare(listen, "symbol", "stop.fill")
        Settle.click(testCase, listen)
        verify(study.stops > 0)
        speech.stop()
        tryCompare(listen, "symbol", "speaker.wave.2")

        const translate = item(page, "reader-translate")
        verify(!item(page, "readerTranslation").visible)
        Settle.click(testCase, translate)
        compare(translate.text, "Hide translation")
        verify(item(page, "readerTranslation").visible)

        Settle.click(testCase, item(page, "reader-annotate"))
        const sheet = item(page, "passagePane").lookUp
        tryVerify(() => sheet.opened)
        tryVerify(() => findChild(sheet.contentItem, "annotatedTextPage") !== null)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)
    }

    function test_aFailedLoadSaysSoAndTryAgainReloads() {
        fakeService.answerJson("GET", readingPath, "{\"detail\":\"down\"}", 500)
        const page = openPage()
        verify(item(page, "listColumnFailure").visible)
        verify(item(page, "listColumnEmpty").visible)
        verify(item(page, "readerNoPassage").visible)
        serve([passage("p1", "short", [])])
        Settle.click(testCase, item(page, "listColumnRetry"))
        tryVerify(() => page.passages.count === 1)
        verify(!item(page, "listColumnFailure").visible)
    }

    function test_tabReachesEveryChipRowAndControl() {
        const window = createTemporaryObject(pageWindow, testCase)
        tryVerify(() => !window.page.passages.loading)
        tryVerify(() => findChild(window.page, "reader-row-1") !== null)
        waitForRendering(window.page)
        const names = TabWalk.reached(testCase, window, item(window.page, "reader-genre-all"), 40)
        for (const name of ["reader-genre-short", "reader-genre-info_search", "reader-row-0", "reader-row-1",
                            "reader-tts", "reader-annotate", "reader-translate", "reader-q1-opt0", "reader-q3-opt2"])
            verify(names.indexOf(name) >= 0, name + " in " + names)
    }

    function test_leavingStopsSpeech() {
        const window = createTemporaryObject(pageWindow, testCase)
        tryVerify(() => findChild(window.page, "passagePane") !== null)
        const stops = study.stops
        window.destroy()
        tryVerify(() => study.stops > stops)
    }

    function test_screenshot() {
        const window = createTemporaryObject(pageWindow, testCase)
        tryVerify(() => findChild(window.page, "passagePane") !== null)
        Settle.click(testCase, item(window.page, "reader-translate"))
        for (const theme of ["light", "dark"]) {
            QVColor.dark = theme === "dark"
            waitForRendering(window.contentItem)
            grabImage(window.contentItem).save(fakeService.artifactPath("reading-" + theme + ".png"))
        }
    }

    // In the panes of the application's default and smallest windows the
    // passage's header keeps its buttons and the text inside the card: the
    // buttons wrap where one line is too narrow.
    function test_theHeaderStaysInTheCard_data() {
        return [
            { tag: "default", width: 945, height: 680 },
            { tag: "smallest", width: 785, height: 600 }
        ]
    }

    function test_theHeaderStaysInTheCard(data) {
        const window = createTemporaryObject(pageWindow, testCase, { width: data.width, height: data.height })
        tryVerify(() => findChild(window.page, "passagePane") !== null)
        Settle.click(testCase, item(window.page, "reader-translate"))
        const card = item(window.page, "readerPassageCard")
        for (const name of ["reader-tts", "reader-annotate", "reader-translate", "readerPassage", "readerTranslation"]) {
            const control = item(window.page, name)
            const r = control.mapToItem(card, 0, 0, control.width, control.height)
            verify(r.x >= 0 && r.y >= 0 && r.x + r.width <= card.width && r.y + r.height <= card.height,
                   name + " lies inside the card (" + r.x + ", " + (r.x + r.width) + " of " + card.width + ")")
        }
    }
}
