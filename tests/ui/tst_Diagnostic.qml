import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The root diagnosis pushed onto a stack, over the loopback fake service: a
// quiz through to its result and "Diagnose again", then the failure view's
// "Try again" landing on the empty list.
TestCase {
    id: testCase

    name: "Diagnostic"
    when: windowShown

    readonly property string path: "/api/v1/roadmap/diagnostic/bottlenecks"

    Component {
        id: windowComponent

        Window {
            readonly property alias stack: stack

            width: 720
            height: 760
            visible: true

            StackView {
                id: stack

                anchors.fill: parent
                initialItem: Item {}
            }
        }
    }

    Component {
        id: pageComponent

        DiagnosticPage {}
    }

    function question(id, prescription) {
        return {
            id: id, category: "Trợ từ", tested_root: "は và が " + id,
            question: "「だれ＿来ましたか。」<b>" + id, options: ["は", "が", "を"], answer: "が",
            impact_lexicon_size: 120, explanation: "Từ để hỏi đi với が.", prescription: prescription
        }
    }

    function push() {
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        const page = window.stack.push(pageComponent)
        tryVerify(() => window.stack.busy === false && !page.diagnosis.loading)
        return page
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    function shoot(page, name) {
        for (const theme of ["dark", "light"]) {
            QVColor.dark = theme === "dark"
            Settle.frame(page)
            grabImage(page).save(fakeService.artifactPath(name + "-" + theme + ".png"))
        }
    }

    function test_quizToResultAndAgain() {
        QVMotion.reduceMotion = true
        fakeService.answerJson("GET", path, JSON.stringify([question("1", "Ôn lại は và が."), question("2", "")]))
        const page = push()
        verify(item(page, "backButton").visible)
        compare(item(page, "pageTitle").text, "Root diagnosis")
        compare(item(page, "diag-position").text, "Line 1/2")
        compare(item(page, "diag-question").text, "「だれ＿来ましたか。」<b>1")
        verify(!item(page, "diag-next").visible)
        compare(item(page, "diag-opt-2").letter, "C")

        mouseClick(item(page, "diag-opt-0"))
        mouseClick(item(page, "diag-opt-1"))
        compare(item(page, "diag-opt-0").rowState, "pickedWrong")
        compare(item(page, "diag-opt-1").rowState, "correct")
        compare(item(page, "diag-opt-2").rowState, "missed")
        tryVerify(() => item(page, "diag-next").visible)
        compare(item(page, "diag-next").text, "Next question")
        shoot(page, "diagnosis-quiz")
        mouseClick(item(page, "diag-next"))

        compare(item(page, "diag-position").text, "Line 2/2")
        mouseClick(item(page, "diag-opt-1"))
        compare(item(page, "diag-next").text, "View results")
        mouseClick(item(page, "diag-next"))

        const score = item(page, "diag-score")
        compare(score.text, "1/2")
        compare(String(score.color), String(QVColor.ochre))
        compare(item(page, "diag-headline").text, "1 root to fix")
        compare(item(page, "diag-root-name").text, "は và が 1")
        compare(item(page, "diag-root-impact").text, "~120 words")
        verify(item(page, "diag-root-prescription").visible)
        shoot(page, "diagnosis-result")

        mouseClick(item(page, "diag-retry"))
        compare(item(page, "diag-position").text, "Line 1/2")
        compare(item(page, "diag-opt-0").rowState, "neutral")
        compare(fakeService.bodies(path).length, 1, "nothing fetched again")
    }

    function test_failureThenTryAgain() {
        fakeService.answerJson("GET", path, "{}", 500)
        const page = push()
        const failed = item(page, "diag-failed")
        verify(failed.visible)
        verify(!item(page, "diag-empty").visible)
        fakeService.answerJson("GET", path, "[]")
        mouseClick(item(failed, "emptyStateAction"))
        tryVerify(() => item(page, "diag-empty").visible)
        verify(!failed.visible)
        compare(item(page, "diag-empty").title, "No diagnostic data")
    }

    function cleanup() {
        fakeService.clear()
    }
}
