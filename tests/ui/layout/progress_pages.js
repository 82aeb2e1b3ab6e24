.pragma library

// The layout check's pages of Progress: the overview, each skill's page with
// its item explorer, the weak items, the exams, the friends card (also with
// its message), and the root diagnosis pushed from its entry.

// The named page of Progress's sidebar, its figures refreshed.
function statsPage(d, skill, pageName) {
    const page = d.select("progress")
    d.until(() => !page.stats.loading, "the figures")
    d.click("category-" + skill)
    const slot = d.shown("statsPageSlot")
    d.until(() => { const it = d.findIn(slot, pageName); return it !== null && it.visible },
            "the " + skill + " page")
    d.until(() => !page.stats.loading, "the figures")
    return page
}

// The root diagnosis, pushed as its entry on the overview pushes it.
function openDiagnosis(d) {
    const page = statsPage(d, "all", "overviewDashboard")
    d.shown("stats-diagnostic")
    page.openDiagnosis()
    const stack = d.find("detailStack")
    d.until(() => !stack.busy, "the diagnosis in place")
    return d.shown("diagnosticPage")
}

function skillPage(skill, pageName) {
    return { name: "progress-" + skill, open: d => statsPage(d, skill, pageName) }
}

// Every dashboard card under `item` whose header shows a figure.
function figureCards(item, found) {
    if (typeof item.detail === "string" && item.detailName !== undefined && item.detail.length > 0)
        found.push(item)
    for (let i = 0; i < (item.children ? item.children.length : 0); ++i)
        figureCards(item.children[i], found)
    return found
}

// The skill's page with each number of its cards' header figures at five
// digits, as a learner of years reads them.
function fiveDigitPage(skill, pageName) {
    return {
        name: "progress-" + skill + "-five-digits",
        open: d => {
            const page = statsPage(d, skill, pageName)
            const cards = figureCards(page, [])
            d.test.verify(cards.length > 0, "the " + skill + " page's header figures")
            for (const card of cards)
                card.detail = card.detail.replace(/\d+/g, "12345")
        }
    }
}

// The overview over all twelve weeks with a learner of years' figures: the
// chart's 84 days, its footer, the range's count and the cards' header
// figures at five digits. The title bar stands in view.
const twelveWeeksPage = {
    name: "progress-twelve-weeks-five-digits",
    inView: ["statsTitleBar"],
    open: d => {
        const page = statsPage(d, "all", "overviewDashboard")
        d.click("range-84")
        d.until(() => d.find("activityBars").count === 84, "the twelve weeks' bars")
        for (const card of figureCards(page, []))
            card.detail = card.detail.replace(/\d+/g, "12345")
        d.findIn(d.find("range-84"), "rangeCards").text = "31936 cards"
        d.find("activityTotal").text = "31936 cards in 84 days"
        d.find("activityAverage").text = "Avg 380.2 cards/day"
    }
}

const pages = [
    skillPage("all", "overviewDashboard"),
    skillPage("vocab", "skillDashboard"),
    skillPage("kanji", "skillDashboard"),
    skillPage("grammar", "skillDashboard"),
    {
        name: "progress-explorer",
        open: d => {
            statsPage(d, "vocab", "skillDashboard")
            const search = d.shown("explorerSearch")
            search.forceActiveFocus()
            search.text = "た"
        }
    },
    skillPage("weak", "weakDashboard"),
    fiveDigitPage("all", "overviewDashboard"),
    fiveDigitPage("vocab", "skillDashboard"),
    twelveWeeksPage,
    skillPage("exam", "examDashboard"),
    skillPage("social", "socialCard"),
    // The friends card with the message a code that finds no friend gives.
    {
        name: "progress-social-message",
        open: d => {
            const page = statsPage(d, "social", "socialCard")
            page.stats.friends.friendCodeInput = "ABC12X"
            page.stats.friends.addFriend()
            d.until(() => { const message = d.find("socialMessage"); return message !== null && message.visible },
                    "the card's message")
        }
    },
    {
        name: "diagnosis-quiz",
        open: d => {
            const page = openDiagnosis(d)
            d.shown("diag-question")
            d.click("diag-opt-0")
            d.shown("diag-next")
        }
    },
    {
        name: "diagnosis-result",
        open: d => {
            const page = openDiagnosis(d)
            d.shown("diag-question")
            for (let i = 0; i < 50 && !page.diagnosis.finished; ++i) {
                page.diagnosis.pick(0)
                page.diagnosis.next()
            }
            d.shown("diag-score")
        }
    }
]
