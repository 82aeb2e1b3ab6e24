.pragma library

// The layout check's pages of the rapid review and of passive learning (the
// settings with their live preview, and the floating card in its own window).

// The rapid review page with its level deck loaded and running.
function rapidPage(d) {
    const page = d.select("skim")
    d.until(() => !page.session.loading && page.session.count > 0, "the rapid deck")
    return page
}

const word = {
    itemKey: "vocab:1", kind: "vocab", expression: "食べる", reading: "たべる", hanViet: "THỰC",
    meaning: "ăn", exampleJa: "毎日ご飯を食べます。", exampleVi: "Tôi ăn cơm mỗi ngày.", level: "N5"
}

const pages = [
    {
        name: "rapid-running",
        open: d => {
            // The first card with a picture, turned.
            const session = rapidPage(d).session
            for (let i = 0; i < session.count && (session.current.imageUrl ?? "") === ""; ++i)
                session.advance()
            if (!session.revealed)
                session.clickCard()
            d.until(() => session.revealed, "the card's meaning")
            const picture = d.shown("rapidImage")
            d.until(() => picture.status === 1, "the card's picture")
        }
    },
    {
        name: "rapid-deck-column",
        open: d => {
            const session = rapidPage(d).session
            d.click("rapid-deck-1")
            d.until(() => session.kindFilter === "kanji" && session.count > 0, "the kanji deck")
            d.find("rapidSearch").forceActiveFocus()
        }
    },
    {
        name: "rapid-finished",
        open: d => {
            const session = rapidPage(d).session
            session.loop = false
            for (let i = session.index; i < session.count && !session.finished; ++i)
                session.advance()
            d.shown("rapidFinishCount")
        }
    },
    {
        name: "passive-settings",
        open: d => {
            const page = d.select("passive")
            d.until(() => !page.form.preview.loading, "the preview's deck")
        }
    },
    {
        name: "passive-settings-quiz",
        open: d => {
            const page = d.select("passive")
            d.until(() => !page.form.preview.loading, "the preview's deck")
            const quiz = d.reveal("passive-quiz-switch")
            if (!quiz.checked)
                d.click("passive-quiz-switch")
            d.shown("passive-preview-quiz")
        }
    },
    {
        name: "passive-panel",
        open: d => {
            d.passiveCards.show(word, {})
        },
        window: d => {
            const panel = d.passivePanel
            d.until(() => panel.panel !== null && panel.isShowing, "the floating card")
            return panel.panel
        },
        leave: d => d.passivePanel.dismiss()
    },
    {
        name: "passive-panel-quiz",
        open: d => d.passiveCards.show(word, { quizMode: true }),
        window: d => {
            const panel = d.passivePanel
            d.until(() => panel.panel !== null && panel.isShowing, "the floating card")
            return panel.panel
        },
        leave: d => d.passivePanel.dismiss()
    }
]
