.pragma library

// The layout check's pages of the study section: each brings the window to
// one state through the driver `d` of tst_Layout.qml.

// The study page with its master list loaded.
function studyPage(d) {
    const page = d.select("study")
    const list = d.shown("studyMasterList")
    d.until(() => !list.listModel.loading, "the deck")
    return page
}

// A session over the cards of one kind chip, on the back of the first card
// whose key starts with `prefix`.
function backOf(d, chip, prefix) {
    const page = studyPage(d)
    d.click("studyChip" + chip)
    const store = page.store
    d.until(() => page.phase === "reviewing" && store.currentItemKey.startsWith(prefix), "a " + prefix + " card")
    page.screen.reveal()
    d.until(() => store.revealed, "the card turned")
    return page
}

const pages = [
    {
        name: "study-picker",
        open: d => {
            const page = studyPage(d)
            if (page.phase !== "idle")
                page.screen.closeSession()
            d.shown("deckPicker")
        }
    },
    {
        name: "study-kanji-back",
        open: d => {
            backOf(d, 2, "kanji:")
            d.shown("kanjiStrokes")
        }
    },
    {
        name: "study-grammar-back",
        open: d => {
            // The sample content has no example senses: one with a cloze.
            d.fakeService.answerJson("GET", "/api/v1/grammar/sense-examples", JSON.stringify([{
                id: 1, grammar_id: 1, pattern: "は", level: "N5", sense_no: 1, sense_tag: "topic",
                formula: "N + は", sentence_ja: "私は学生です。", sentence_vi: "Tôi là học sinh.", sentence_en: "",
                focus_grammar: "は", cloze_sentence: "私＿＿学生です。", cloze_answer: "は",
                cloze_distractors: ["が", "は", "を"] }]))
            backOf(d, 3, "grammar:")
            d.click("cloze0_0")
        }
    },
    {
        // Once a card is graded the top bar shows Undo: the session still
        // fits, on the back of the next card.
        name: "study-graded-back",
        eachSize: true,
        open: d => {
            const page = backOf(d, 2, "kanji:")
            page.screen.rate(3)
            d.until(() => page.store.canUndo, "a card graded")
            page.screen.reveal()
            d.until(() => page.store.revealed, "the next card turned")
            d.shown("study-undo")
        }
    },
    {
        // A quiz in which two options take two lines: A to D all stand in
        // the window.
        name: "study-quiz-wrapped",
        inView: ["quiz-option-0", "quiz-option-1", "quiz-option-2", "quiz-option-3"],
        open: d => {
            const page = studyPage(d)
            const long = "người bạn thân thiết từ thuở nhỏ, cùng nhau lớn lên ở quê nhà"
            page.screen.startDeck("JLPT N5 • Vocabulary", d.study.meaningDeck([long, "ăn", long + " ấy", "uống"]))
            page.screen.switchMode()
            d.until(() => page.store.mode === "quiz" && page.phase === "reviewing", "the quiz")
            d.shown("quiz-option-3")
        },
        leave: d => {
            const page = d.find("page-study")
            page.screen.closeSession()
            page.screen.mode = "flashcard"
        }
    },
    {
        name: "study-summary",
        open: d => {
            const page = backOf(d, 3, "grammar:")
            while (page.phase === "reviewing") {
                if (!page.store.revealed)
                    page.screen.reveal()
                page.screen.rate(3)
            }
            d.shown("sessionSummary")
        }
    }
]
