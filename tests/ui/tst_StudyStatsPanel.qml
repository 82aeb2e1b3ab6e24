import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import Tanviro.Testing

// The deck picker's statistics panel over the runner's model and the
// loopback fake service: a figure that changes while the panel shows (the
// Due count after a level change) rolls to its new value, under reduced
// motion it is drawn at once; the figures the panel comes with are drawn at
// rest. In the signed-in window, at both sizes and with the sidebar at each
// width, the four figures stand in two columns that share the panel.
TestCase {
    id: testCase

    name: "StudyStatsPanel"
    when: windowShown

    // The deck picker of a window's own session, made once the deck it
    // shows is loaded; without the study page's master list, which starts a
    // session over a newly chosen level's cards and so leaves the picker.
    Component {
        id: windowComponent

        Window {
            readonly property alias navigator: navigator
            readonly property alias pickerSlot: pickerSlot

            width: 1000
            height: 700
            visible: true

            StudySessionHost {
                id: host
            }
            WindowNavigator {
                id: navigator

                model: testModel
            }
            Loader {
                id: pickerSlot

                anchors.fill: parent
                active: false
                sourceComponent: DeckPicker {
                    screen: host.screen
                }
            }
        }
    }

    Component {
        id: mainComponent

        Main {}
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    // The level's deck of `count` words.
    function serveLevel(level, count, first) {
        fakeService.answerWhere("GET", "/api/v1/vocab/search", "level", level, study.vocabJson(count, first))
        fakeService.answerWhere("GET", "/api/v1/kanji/search", "level", level, "[]")
        fakeService.answerWhere("GET", "/api/v1/grammar/search", "level", level, "[]")
    }

    function chooseLevel(window, level, count) {
        window.navigator.chooseLevel(level)
        tryVerify(() => AppModel.selectedLevel === level && AppModel.deckCount === count)
    }

    // Whether every digit of the figure stands at rest: no digit leaving,
    // each one drawn whole in its place (a plain text always is).
    function atRest(figure) {
        for (const digit of findDigits(figure, "leavingDigit")) {
            if (digit.visible)
                return false
        }
        return findDigits(figure, "comingDigit").every(digit => digit.y === 0 && digit.opacity === 1)
    }

    function findDigits(parent, name) {
        let found = []
        for (let i = 0; i < parent.children.length; ++i) {
            const child = parent.children[i]
            if (child.objectName === name)
                found.push(child)
            found = found.concat(findDigits(child, name))
        }
        return found
    }

    // The pixels the window draws in the figure's box, as one text.
    function drawing(figure) {
        const window = grabImage(figure.Window.contentItem)
        const box = figure.mapToItem(null, 0, 0)
        let pixels = []
        for (let y = Math.floor(box.y); y < box.y + figure.height; ++y) {
            for (let x = Math.floor(box.x); x < box.x + figure.width; ++x)
                pixels.push(window.pixel(x, y).toString())
        }
        return pixels.join()
    }

    // A window showing the deck picker over N5's deck of three words, with
    // four words learned, its panel drawn; each figure at rest in every
    // frame from the first one until the learned count has come.
    function showPicker() {
        study.forget(4)
        serveLevel("N5", 3, 301)
        serveLevel("N4", 5, 311)
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window !== null)
        chooseLevel(window, "N5", 3)
        window.pickerSlot.active = true
        const panel = item(window.pickerSlot.item, "statsPanelSlot").item
        verify(panel !== null)
        // Each figure is the first line of its cell, over the caption.
        const figures = ["statDue", "statToday", "statStreak", "statLearned"].map(
                          name => item(window.pickerSlot.item, name).children[0])
        let counted = -1
        for (let frame = 0; counted < 0 || frame < counted + 5; ++frame) {
            verify(frame < 300, "the learned count comes")
            verify(Frames.next(panel))
            for (const figure of figures)
                verify(atRest(figure), "frame " + frame + ": " + figure.parent.objectName + " at rest")
            if (counted < 0 && panel.stats.learned === 4)
                counted = frame
        }
        compare(figures[0].text, "3")
        compare(figures[3].text, "4")
        return { window: window, due: figures[0] }
    }

    function cleanup() {
        QVMotion.reduceMotion = false
        study.clearVault()
    }

    function test_aChangedFigureRolls_data() {
        return [
            { tag: "motion", reduceMotion: false },
            { tag: "reduced motion", reduceMotion: true }
        ]
    }

    // After a level change the Due figure rolls from 3 to 5: some frames
    // draw neither figure at rest, the last one draws 5 at rest. Under
    // reduced motion every frame draws one figure or the other at rest.
    function test_aChangedFigureRolls(data) {
        const shown = showPicker()
        const due = shown.due
        QVMotion.reduceMotion = data.reduceMotion
        const before = drawing(due)
        shown.window.navigator.chooseLevel("N4")
        let midRoll = 0
        let frames = []
        for (let frame = 0; AppModel.deckCount !== 5 || !atRest(due); ++frame) {
            verify(frame < 300, "the roll ends")
            verify(Frames.next(due))
            frames.push(drawing(due))
            if (!atRest(due))
                ++midRoll
        }
        verify(Frames.next(due))
        verify(atRest(due))
        compare(due.text, "5")
        const after = drawing(due)
        verify(after !== before, "the new figure is drawn")
        const between = frames.filter(pixels => pixels !== before && pixels !== after).length
        if (data.reduceMotion) {
            compare(midRoll, 0, "no digit moves")
            compare(between, 0, "each frame draws 3 or 5")
        } else {
            verify(midRoll > 0, "the digits move")
            verify(between > 0, "a frame draws neither 3 nor 5 at rest")
        }
    }

    function signIn() {
        if (AppModel.isLoggedIn)
            return
        fakeService.answerJson("POST", "/api/v1/auth/login", JSON.stringify({
            id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
            session_token: "tok-1", email_verified: true
        }))
        const window = createTemporaryObject(mainComponent, testCase)
        const form = item(window.contentItem, "authPage").form
        form.email = "an@example.com"
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        window.destroy()
        wait(0)
    }

    function test_theTodayFiguresShareThePanel_data() {
        const rows = []
        for (const size of [{ width: 1020, height: 600 }, { width: 1180, height: 680 }]) {
            for (const sidebar of [210, 235, 270])
                rows.push({ tag: size.width + "x" + size.height + ", sidebar " + sidebar, size: size, sidebar: sidebar })
        }
        return rows
    }

    // The second column's figures and captions start at the middle of the
    // panel (the column spacing aside), the first column's at the panel's
    // leading padding: the columns share its width equally.
    function test_theTodayFiguresShareThePanel(data) {
        serveLevel("N5", 3, 401)
        signIn()
        const window = createTemporaryObject(mainComponent, testCase)
        window.width = data.size.width
        window.height = data.size.height + window.menuBar.implicitHeight
        tryVerify(() => window.contentItem.width === data.size.width && window.contentItem.height === data.size.height)
        const sidebar = item(window.contentItem, "sidebarColumn")
        sidebar.SplitView.preferredWidth = data.sidebar
        tryCompare(sidebar, "width", data.sidebar)
        window.navigator.select("study")
        const page = item(window.contentItem, "page-study")
        const list = item(page, "studyMasterList")
        tryVerify(() => !list.listModel.loading)
        if (page.phase !== "idle")
            page.screen.closeSession()
        tryVerify(() => findChild(page, "deckPicker") !== null)
        const panel = item(page, "statsPanelSlot").item
        verify(panel !== null)
        verify(Frames.next(panel))
        const middle = panel.width / 2
        for (const name of ["statDue", "statToday", "statStreak", "statLearned"]) {
            const cell = item(panel, name)
            const secondColumn = name === "statToday" || name === "statLearned"
            for (const line of [cell.children[0], cell.children[1]]) {
                const x = line.mapToItem(panel, 0, 0).x
                if (secondColumn)
                    verify(x >= middle && x <= middle + QVSpacing.sm,
                           name + " starts at " + x + ", the panel's middle is " + middle)
                else
                    compare(x, 24, name + " at the panel's leading padding")
            }
        }
    }
}
