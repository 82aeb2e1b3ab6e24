import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle
import "tabwalk.js" as TabWalk

// The listening page over the real list model and the loopback fake service:
// the rows under their question types, a row click, Listen and Stop, the script, a pick that stops the speech
// and opens the script, and the explanation only when there is one.
TestCase {
    id: testCase

    name: "Listening"
    when: windowShown

    readonly property string listeningPath: "/api/v1/listening"

    Component {
        id: pageWindow

        Window {
            property alias page: page

            width: 1100
            height: 760
            visible: true

            ListeningPage {
                id: page

                anchors.fill: parent
            }
        }
    }

    function passage(id, type, explanation) {
        return { id: id, level: "N5", type_name: type, situation_vi: "Tình huống " + id, script_ja: "台本" + id,
                 script_vi: "Kịch bản " + id, options: ["一", "二", "三"], answer_index: 1,
                 explanation_vi: explanation }
    }

    function init() {
        QVMotion.reduceMotion = true
        QVColor.dark = false
        AppModel.selectedLevel = "N5"
        fakeService.answerJson("GET", listeningPath,
                               JSON.stringify([passage("l1", "Task", "Vì..."), passage("l2", "Point", ""), passage("l3", "Task", "")]))
        fakeService.clear()
        study.clearSpeech()
    }

    function openPage() {
        const window = createTemporaryObject(pageWindow, testCase)
        verify(window !== null)
        tryVerify(() => !window.page.passages.loading)
        tryVerify(() => findChild(window.page, "listening-row-2") !== null)
        waitForRendering(window.page)
        return window
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, name)
        return found
    }

    function test_rowsStandUnderTheirQuestionTypes() {
        const page = openPage().page
        compare(item(page, "countBadgeText").text, "3 passages")
        // Both Task passages under one header, in the service's order, then Point.
        const task = item(page, "listening-row-group-0")
        const point = item(page, "listening-row-group-1")
        compare(task.text, "TASK")
        compare(point.text, "POINT")
        compare(item(page, "listening-row-1").itemId, "l3")
        compare(item(page, "listening-row-2").itemId, "l2")
        const y = name => item(page, name).mapToItem(page, 0, 0).y
        verify(y("listening-row-group-0") < 100, "the rows start right under the header")
        verify(y("listening-row-group-0") < y("listening-row-0"))
        verify(y("listening-row-1") < y("listening-row-group-1"))
        verify(y("listening-row-group-1") < y("listening-row-2"))
        // A click on a row shows its passage, marked.
        Settle.click(testCase, item(page, "listening-row-2"))
        tryCompare(page.passages, "shownId", "l2")
        verify(item(page, "listening-row-2").marked)
        verify(!item(page, "listening-row-0").marked)
    }

    function test_tabReachesEveryRowAndControl() {
        const window = openPage()
        const names = TabWalk.reached(testCase, window, item(window.page, "listening-row-0"), 30)
        for (const name of ["listening-row-1", "listening-row-2", "listening-play", "listening-script",
                            "listening-opt0", "listening-opt1", "listening-opt2"])
            verify(names.indexOf(name) >= 0, name + " in " + names)
    }

    function test_aPickStopsSpeechAndOpensTheScript() {
        const page = openPage().page
        compare(fakeService.queries(listeningPath), ["limit=20&level=N5"])
        compare(page.passages.groupName(1), "Point")
        const play = item(page, "listening-play")
        compare(play.text, "Listen")
        Settle.click(testCase, play)
        compare(study.singles, ["台本l1"])
        compare(play.text, "Stop")
        verify(!item(page, "listeningScriptCard").visible)
        verify(!item(page, "listeningExplanation").visible)
        const stops = study.stops
        Settle.click(testCase, item(page, "listening-opt0"))
        compare(item(page, "listening-opt0").rowState, "pickedWrong")
        compare(item(page, "listening-opt1").rowState, "correct")
        verify(study.stops > stops)
        compare(play.text, "Listen")
        verify(item(page, "listeningScriptCard").visible)
        verify(item(page, "listeningExplanation").visible)
        // Another passage starts unanswered, with no explanation card.
        Settle.click(testCase, item(page, "listening-row-2"))
        tryCompare(page.passages, "shownId", "l2")
        tryVerify(() => item(page, "listening-opt0").rowState === "neutral")
        Settle.click(testCase, item(page, "listening-opt1"))
        compare(item(page, "listening-opt1").rowState, "pickedRight")
        verify(!item(page, "listeningExplanation").visible, "no explanation, no 解")
    }

    function test_screenshot() {
        const window = openPage()
        Settle.click(testCase, item(window.page, "listening-opt0"))
        for (const theme of ["light", "dark"]) {
            QVColor.dark = theme === "dark"
            waitForRendering(window.contentItem)
            grabImage(window.contentItem).save(fakeService.artifactPath("listening-" + theme + ".png"))
        }
    }
}
