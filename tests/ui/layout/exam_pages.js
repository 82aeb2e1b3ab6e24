.pragma library

// The layout check's pages of the mock exam: the set-up, a question of each
// type while taking it, the palette sheet, the result and the review.

// The exam screen's phases.
const setup = 0
const taking = 2
const finished = 3

// A question of the sample content, on two lines in the narrowest pane.
const twoLines = "この本は（\u3000）です。きのう買いました。"

// The exams page with an exam under way (the page starts one on coming).
function examPage(d) {
    const page = d.select("exam")
    d.until(() => [setup, taking, finished].includes(page.screen.phase), "the exam")
    return page
}

// An exam taken on to question `index` (0-based) with the previous ones
// answered.
function takeTo(d, index) {
    const page = examPage(d)
    const store = page.screen.store
    d.until(() => store.questionTotal > index, "the questions")
    store.goTo(index)
    d.until(() => store.currentIndex === index, "question " + (index + 1))
    return page
}

// The indices of the first question of each type, in the exam's order.
function firstOfEachType(d) {
    const page = examPage(d)
    const store = page.screen.store
    const labels = []
    const firsts = []
    for (let i = 0; i < store.questionTotal; ++i) {
        store.goTo(i)
        const label = page.screen.taskLabel
        if (!labels.includes(label)) {
            labels.push(label)
            firsts.push(i)
        }
    }
    store.goTo(0)
    return firsts
}

// The four answers of a question: each whole in the question column as it
// opened, or the column's scroll bar drawn.
const answers = ["exam-option-0", "exam-option-1", "exam-option-2", "exam-option-3"]

function takingPage(type) {
    return {
        name: "exam-taking-type" + (type + 1),
        open: d => {
            const firsts = firstOfEachType(d)
            d.test.verify(firsts.length > type, "the exam has " + (type + 1) + " types")
            takeTo(d, firsts[type])
            d.shown("examTakingPage")
        },
        inViewOrScrollBar: answers
    }
}

// The exam answered (every other answer wrong) and submitted.
function finish(d) {
    const page = examPage(d)
    const store = page.screen.store
    if (page.screen.phase === taking) {
        for (let i = 0; i < store.questionTotal; ++i) {
            store.goTo(i)
            store.answer(i % 2)
        }
        store.submit()
    }
    d.until(() => page.screen.phase === finished, "the result")
    d.shown("examResultPage")
    return page
}

// The next question not answered yet, answered: in practice each answer is
// graded at once and its explanation shows under the answers.
function answerNext(d) {
    const page = examPage(d)
    const screen = page.screen
    const store = screen.store
    d.until(() => store.questionTotal > 0, "the questions")
    d.test.compare(store.mode, "practice")
    let index = 0
    for (; index < store.questionTotal; ++index) {
        store.goTo(index)
        if (!screen.explanationShown)
            break
    }
    d.test.verify(index < store.questionTotal, "a question not answered yet")
    d.click("exam-option-0")
    d.until(() => screen.explanationShown, "the explanation")
}

const pages = [
    takingPage(0),
    takingPage(1),
    takingPage(2),
    // At each size the answer is given there, and its explanation shows.
    { name: "exam-practice-explained", open: answerNext, eachSize: true, inView: ["examExplanation"] },
    {
        name: "exam-palette",
        open: d => {
            takeTo(d, 3)
            d.click("exam-sheet")
            d.shown("examPaletteSheet")
        },
        leave: d => d.click("examSheetDone")
    },
    { name: "exam-result", open: finish },
    {
        name: "exam-review",
        open: d => {
            finish(d)
            d.click("exam-review")
            d.shown("examTakingPage")
        }
    },
    {
        name: "exam-setup",
        open: d => {
            finish(d)
            d.click("examNewExam")
            d.shown("examSetupPage")
        }
    },
    {
        // A question that takes two lines in the narrowest pane, under its
        // title line.
        name: "exam-taking-two-lines",
        open: d => {
            const page = examPage(d)
            const screen = page.screen
            const store = screen.store
            screen.startTask("vocab_context")
            d.until(() => screen.phase === taking && store.questionTotal > 0, "the vocabulary exam")
            let index = 0
            for (; index < store.questionTotal; ++index) {
                store.goTo(index)
                if (screen.questionText === twoLines)
                    break
            }
            d.test.verify(index < store.questionTotal, "the exam holds " + twoLines)
            d.shown("examTakingPage")
        },
        inViewOrScrollBar: answers
    }
]
