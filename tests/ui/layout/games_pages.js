.pragma library

// The layout check's pages of the games: the hub, and each of the four games
// during a round and at its end, played on the test clock.

const playing = 2
const finished = 3

// The games page on the named game (its button in the hub), in play.
function game(d, button, pageName) {
    const hub = d.select("games")
    d.click(button)
    d.until(() => hub.detail.item !== null && hub.detail.item.objectName === pageName, "the " + button + " page")
    const page = hub.detail.item
    d.until(() => page.game.panel === playing, button + " in play: " + page.game.errorText)
    return page
}

// Picks rows of a timed game (rush, battle) until its round is settled.
function answer(d, page, right) {
    const g = page.game
    d.until(() => !g.resolved || g.panel !== playing, "an open round")
    if (g.panel !== playing)
        return
    for (let i = 0; i < g.options.length && !g.resolved; ++i) {
        g.pick(i)
        if (right && g.resolved && g.rowStates[i] !== "pickedRight")
            break
        if (!right)
            break
    }
}

// Plays a timed game to its end, answering wrong.
function loseTimed(d, page) {
    for (let n = 0; n < 60 && page.game.panel === playing; ++n) {
        answer(d, page, false)
        d.study.advance(1000)
    }
    d.until(() => page.game.panel === finished, "the end of the game")
}

// Plays karuta to its end: every tile tried until the round's own is taken.
function playKaruta(d, page) {
    const g = page.game
    for (let n = 0; n < 400 && g.panel === playing; ++n) {
        if (!g.locked)
            g.pick(n % g.board.rowCount())
        d.study.advance(700)
    }
    d.until(() => g.panel === finished, "the end of karuta")
}

// Plays kanji connect to its end: every pairing tried.
function playConnect(d, page) {
    const g = page.game
    for (let n = 0; n < 400 && g.panel === playing; ++n) {
        const rows = g.kanjiColumn.rowCount()
        g.pick(0, Math.floor(n / rows) % rows)
        g.pick(1, n % rows)
        d.study.advance(500)
    }
    d.until(() => g.panel === finished, "the end of kanji connect")
}

const pages = [
    {
        name: "games-karuta-round",
        open: d => {
            const page = game(d, "Karuta", "karutaPage")
            page.game.pick(0)
        }
    },
    { name: "games-karuta-end", open: d => playKaruta(d, game(d, "Karuta", "karutaPage")) },
    {
        name: "games-connect-round",
        open: d => {
            const page = game(d, "KanjiConnect", "kanjiConnectPage")
            page.game.pick(0, 0)
        }
    },
    { name: "games-connect-end", open: d => playConnect(d, game(d, "KanjiConnect", "kanjiConnectPage")) },
    {
        name: "games-rush-round",
        open: d => answer(d, game(d, "VocabRush", "vocabRushPage"), true)
    },
    { name: "games-rush-end", open: d => loseTimed(d, game(d, "VocabRush", "vocabRushPage")) },
    {
        name: "games-battle-round",
        open: d => {
            answer(d, game(d, "ConjugationBattle", "conjugationBattlePage"), true)
            d.shown("battle-hint")
        }
    },
    { name: "games-battle-end", open: d => loseTimed(d, game(d, "ConjugationBattle", "conjugationBattlePage")) }
]
