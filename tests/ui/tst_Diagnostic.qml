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

    function push(size) {
        const window = createTemporaryObject(windowComponent, testCase, size || {})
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

    // Each next question opens at the top, though the one before was
    // scrolled to its end for "Next question"; so do the result (three
    // roots to fix) and the first question again.
    function test_eachQuestionOpensAtTheTop() {
        QVMotion.reduceMotion = true
        // Long explanations: "Next question" lies under the view's foot.
        const questions = ["1", "2", "3"].map(id => question(id, "Ôn lại は và が " + id + "."))
        for (const q of questions)
            q.explanation = Array(12).fill("Từ để hỏi đi với が, không đi với は.").join(" ")
        fakeService.answerJson("GET", path, JSON.stringify(questions))
        const page = push({ height: 400 })
        const flick = item(page, "diag-scroll").contentItem
        const toTheEnd = () => {
            Settle.frame(page)
            flick.contentY = flick.contentHeight - flick.height
            verify(flick.contentY > 0, "scrolled to " + flick.contentY)
        }
        for (let line = 1; line <= 3; ++line) {
            compare(item(page, "diag-position").text, "Line " + line + "/3")
            page.diagnosis.pick(0)
            toTheEnd()
            mouseClick(item(page, "diag-next"))
            compare(flick.contentY, 0, "what follows line " + line + " at the top")
        }
        verify(item(page, "diag-score").visible)
        toTheEnd()
        mouseClick(item(page, "diag-retry"))
        compare(item(page, "diag-position").text, "Line 1/3")
        compare(flick.contentY, 0, "the first question again at the top")
    }

    function cleanup() {
        fakeService.clear()
    }
}
