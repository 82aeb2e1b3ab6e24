.pragma library

// The layout check's pages of the dictionary: a word, a kanji page and the
// three look-up tools (the kana board, the conjugation reference, the Hán
// Việt rules).

// The dictionary page with the learner's level listed.
function dictionaryPage(d) {
    const page = d.select("dictionary")
    d.until(() => page.screen.rows.count > 0 || page.screen.rows.rowCount() > 0, "the level's words")
    return page
}

// Opens a look-up tool from the dictionary's menu.
function openTool(d, menuItem, pageName) {
    dictionaryPage(d)
    d.click("lookupTools")
    d.shown("lookupToolsMenu")
    d.click(menuItem)
    const tool = d.shown(pageName)
    const stack = d.find("detailStack")
    d.until(() => !stack.busy, "the tool in place")
    return tool
}

const pages = [
    {
        name: "dictionary-word",
        open: d => {
            const page = dictionaryPage(d)
            d.shown("dictSearchField").forceActiveFocus()
            page.screen.query = "食べる"
            page.screen.search()
            d.until(() => page.screen.card.expression === "食べる", "食べる found")
            d.shown("dictCardFace")
            d.shown("collocationCard")
        }
    },
    {
        name: "dictionary-kanji",
        open: d => {
            dictionaryPage(d)
            d.click("dictTypePicker-1")
            const page = d.shown("kanjiDetailPage")
            d.until(() => page.detail !== null && page.detail.ch !== "", "the kanji's details")
        }
    },
    {
        name: "dictionary-kana",
        open: d => {
            openTool(d, "toolKana", "kanaBoardPage")
            d.click("kanaScript-1")
        }
    },
    {
        name: "dictionary-kana-sheet",
        open: d => {
            openTool(d, "toolKana", "kanaBoardPage")
            d.click("kanaCell-か")
            d.shown("kanaDetailSheet")
        },
        leave: d => {
            d.find("kanaDetailSheet").close()
            d.gone("kanaDetailSheet")
        }
    },
    {
        name: "dictionary-conjugation",
        open: d => {
            const page = openTool(d, "toolConjugation", "conjugationPage")
            d.shown("conjugationField")
            page.conjugation.query = "食べる"
            d.click("conjugation-lookup")
            d.until(() => page.conjugation.hasResult, "the forms of 食べる")
        }
    },
    {
        name: "dictionary-hanviet-rules",
        open: d => {
            const page = openTool(d, "toolHanviet", "hanvietRulesPage")
            d.until(() => page.rules.loaded, "the rules")
        }
    }
]
