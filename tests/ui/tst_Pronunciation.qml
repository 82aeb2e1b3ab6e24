import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle
import "contrast.js" as Contrast
import "drawn.js" as Drawn

// The pronunciation studio over the real application state, the study
// fixture's speaker and the scripted recogniser and microphone: the chips
// and rows, seeds, takes that are not ready or scored, the sample, the
// waveform's bars, keyboard focus, a word sent from another screen in the
// signed-in main window; the wrapping of the mora chips; the card face's
// pitch strip.
TestCase {
    id: testCase

    name: "Pronunciation"
    when: windowShown

    Component {
        id: pageWindow

        Window {
            property alias page: page

            width: 1100
            height: 800
            visible: true

            PronunciationPage {
                id: page

                anchors.fill: parent
            }
        }
    }

    Component {
        id: faceWindow

        Window {
            property alias face: face

            width: 560
            height: 900
            visible: true

            CardFace {
                id: face

                width: 520
                height: implicitHeight
                revealed: true
            }
        }
    }

    Component {
        id: flowWindow

        Window {
            property alias flow: flow

            width: 200
            height: 200
            visible: true

            Flow {
                id: flow

                width: 60
                spacing: 6
            }
        }
    }

    Component {
        id: mainComponent

        Main {}
    }

    FontMetrics {
        id: metrics
    }

    Component {
        id: box

        Rectangle {
            height: 20
        }
    }

    function init() {
        // The main window's test signs in; the others want no account.
        if (AppModel.isLoggedIn) {
            fakeService.signOut()
            tryVerify(() => !AppModel.isLoggedIn)
        }
        QVMotion.reduceMotion = true
        QVColor.dark = false
        testModel.pronunciationSeed = ""
        recognition.setAvailable(false)
        study.clearSpeech()
    }

    function openPage() {
        const window = createTemporaryObject(pageWindow, testCase)
        verify(window !== null)
        if (!window.page.studio.manualEntry)
            tryVerify(() => findChild(window.page, "pron-row-12") !== null)
        waitForRendering(window.page)
        return window.page
    }

    // Clicks a category chip once its strip has scrolled it into view.
    function chooseChip(page, category) {
        const chip = item(page, "pron-cat-" + category)
        chip.forceActiveFocus()
        const strip = item(page, "pron-categories")
        tryVerify(() => chip.x >= strip.contentX && chip.x + chip.width <= strip.contentX + strip.width, 5000,
                  "the chip in view")
        Settle.click(testCase, chip)
        compare(page.studio.category, category)
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, name)
        return found
    }

    function test_rowsChipsAndManualEntry() {
        const page = openPage()
        const kanji = item(page, "pron-kanji")
        compare(kanji.text, "切手")
        verify(item(page, "pron-row-0").marked)
        verify(!item(page, "pron-row-1").marked)
        verify(!item(page, "pron-custom").visible)
        for (const category of page.studio.categories)
            item(page, "pron-cat-" + category)
        chooseChip(page, "Pitch Accent")
        tryVerify(() => findChild(page, "pron-row-4") === null)
        compare(kanji.text, "雨")
        verify(item(page, "pron-row-0").marked)
        chooseChip(page, "Manual entry")
        const field = item(page, "pron-custom")
        tryVerify(() => field.visible)
        tryVerify(() => findChild(page, "pron-row-0") === null)
        compare(kanji.text, "—")
        compare(item(page, "pron-kana").text, " ")
        Settle.click(testCase, field)
        keyClick("a")
        compare(kanji.text, "a")
        keyClick(Qt.Key_Space)
        keyClick("b")
        compare(kanji.text, "a b")
        compare(page.studio.customText, "a b")
        chooseChip(page, "All")
        tryVerify(() => findChild(page, "pron-row-12") !== null)
        compare(kanji.text, "切手")
    }

    function test_aSeedIsTakenOnArrivalAndAtOnceWhileShown() {
        testModel.pronunciationSeed = "さくら"
        const page = openPage()
        compare(page.studio.category, "Manual entry")
        // The chosen chip, last in its strip, is scrolled into view.
        const chip = item(page, "pron-cat-Manual entry")
        const strip = item(page, "pron-categories")
        verify(strip.contentWidth > strip.width, "the strip scrolls")
        tryVerify(() => chip.x >= strip.contentX && chip.x + chip.width <= strip.contentX + strip.width, 5000,
                  "the chosen chip in view")
        compare(item(page, "pron-custom").text, "さくら")
        compare(testModel.pronunciationSeed, "")
        chooseChip(page, "All")
        compare(item(page, "pron-kanji").text, "切手")
        testModel.pronunciationSeed = "ねこ"
        compare(page.studio.category, "Manual entry")
        compare(item(page, "pron-kanji").text, "ねこ")
        compare(testModel.pronunciationSeed, "")
    }

    function test_recordWhenRecognitionIsNotReady() {
        const page = openPage()
        const error = item(page, "pron-error")
        verify(!error.visible)
        Settle.click(testCase, item(page, "pron-record"))
        tryVerify(() => error.visible)
        compare(error.text, "Speech recognition service is not ready on this device.")
        verify(!item(page, "pron-result").visible)
        verify(!item(page, "pron-waveform").visible)
        verify(!recognition.microphoneOpen)
    }

    function test_aScoredTake() {
        recognition.setAvailable(true)
        const page = openPage()
        const record = item(page, "pron-record")
        const waveform = item(page, "pron-waveform")
        Settle.click(testCase, record)
        tryVerify(() => waveform.visible)
        verify(recognition.microphoneOpen)
        const bars = item(page, "waveformBars")
        const made = []
        bars.itemAdded.connect((index, bar) => made.push(index))
        recognition.hear(0.25)
        compare(made.length, 1, "one level, one bar")
        recognition.hear(0)
        compare(made.length, 2)
        compare(bars.itemAt(0).height, 40)
        compare(bars.itemAt(1).height, 3)
        recognition.transcribe("きて")
        Settle.click(testCase, record)
        tryVerify(() => !waveform.visible)
        verify(!recognition.microphoneOpen)
        const result = item(page, "pron-result")
        tryVerify(() => result.visible)
        verify(!item(page, "pron-error").visible)
        item(result, "pron-ring")
        for (const bar of ["phoneme", "beat", "pace", "fluent"])
            item(result, "pron-bar-" + bar)
        compare(item(result, "pron-heard").text, "Heard: " + result.result.transcript)
        verify(result.result.transcript.length > 0)
        tryVerify(() => findChild(result, "pron-mora") !== null)
        compare(result.result.moras.length, 3, "one chip per mora of きって")
        verify(result.tips.length > 0, "tips for the missed geminate")
        tryVerify(() => findChild(result, "pron-tip-card") !== null)
        // Another item keeps the result until the next take.
        page.studio.choose("2")
        verify(result.visible)
        waitForRendering(page)
        for (const theme of ["dark", "light"]) {
            QVColor.dark = theme === "dark"
            waitForRendering(page)
            grabImage(page).save(fakeService.artifactPath("pronunciation-result-" + theme + ".png"))
        }
        Settle.click(testCase, record)
        tryVerify(() => !result.visible)
        Settle.click(testCase, record)
        tryVerify(() => item(page, "pron-error").visible)
        verify(!result.visible, "a take without speech leaves no result")
    }

    // Another practice item opens the card at its top, though the one
    // before was scrolled down to its take's tips (in the smallest pane).
    function test_anotherItemOpensTheCardAtItsTop() {
        recognition.setAvailable(true)
        const page = openPage()
        page.Window.window.width = 785
        page.Window.window.height = 600
        const record = item(page, "pron-record")
        Settle.click(testCase, record)
        tryVerify(() => item(page, "pron-waveform").visible)
        recognition.transcribe("きて")
        Settle.click(testCase, record)
        const result = item(page, "pron-result")
        tryVerify(() => result.visible && findChild(result, "pron-tip-card") !== null)
        const pane = item(page, "pronunciationPane")
        Settle.frame(page)
        verify(pane.contentHeight > pane.height, "the card is taller than the pane")
        pane.contentY = pane.contentHeight - pane.height
        const before = item(page, "pron-kanji").text
        Settle.click(testCase, item(page, "pron-row-2"))
        verify(item(page, "pron-kanji").text !== before, "another item")
        verify(result.visible, "the take's result stays")
        compare(pane.contentY, 0)
    }

    // Every built-in item, and a typed word of twenty kana, fits the card in
    // the pane of the smallest and of the default window: the pitch type and
    // the record button are drawn inside the card and in view, the pitch
    // graph's particle inside the card, and Tab from the sample reaches the
    // record button.
    function test_aLongTargetFitsTheCard_data() {
        const panes = [{ tag: "1020x600", width: 785, height: 600 }, { tag: "1180x680", width: 945, height: 680 }]
        const rows = []
        for (const pane of panes) {
            rows.push({ tag: pane.tag + ", every item", pane: pane, typed: "" })
            rows.push({ tag: pane.tag + ", 20 kana typed", pane: pane, typed: "ありがとうございましたおつかれさまでした" })
        }
        return rows
    }

    function test_aLongTargetFitsTheCard(data) {
        testModel.pronunciationSeed = data.typed
        const page = openPage()
        const window = page.Window.window
        window.width = data.pane.width
        window.height = data.pane.height
        const targets = []
        if (data.typed.length > 0) {
            compare([...data.typed].length, 20)
            targets.push(() => compare(item(page, "pron-kanji").text, data.typed))
        } else {
            // The thirteen items of "All", each chosen in turn.
            item(page, "pron-row-12")
            verify(findChild(page, "pron-row-13") === null, "thirteen items")
            for (let id = 1; id <= 13; ++id)
                targets.push(() => page.studio.choose(String(id)))
        }
        const card = item(page, "pronunciationCard")
        const record = item(page, "pron-record")
        const listen = item(page, "pron-listen")
        const pane = item(page, "pronunciationPane")
        const shown = it => it.mapToItem(window.contentItem, 0, 0, it.width, it.height)
        for (const target of targets) {
            target()
            pane.contentY = 0
            waitForRendering(page)
            Settle.frame(page)
            const what = item(page, "pron-kanji").text + " at " + data.pane.tag
            const image = grabImage(window.contentItem)
            const box = shown(card)
            const inCard = (it, colour) => {
                const at = shown(it)
                // What the item draws in its colour, looked for along its rows
                // from the card's leading edge to the window's edge.
                const band = { x: box.x, y: at.y, width: window.width - box.x, height: at.height }
                const drawn = Contrast.span(image, band, colour)
                verify(drawn !== null, it.objectName + " drawn for " + what)
                verify(drawn.left >= box.x && drawn.right < box.x + box.width,
                       it.objectName + " drawn from " + drawn.left + " to " + drawn.right + " in the card from "
                       + box.x + " to " + (box.x + box.width) + " for " + what)
                verify(at.y >= box.y && at.y + at.height <= box.y + box.height,
                       it.objectName + " within the card's height for " + what)
            }
            inCard(item(page, "pron-type"), QVColor.accent)
            inCard(record, QVColor.accent)
            inCard(item(page, "pitchParticle"), QVColor.inkSubtle)
            const at = shown(record)
            verify(at.y >= 0 && at.y + at.height <= window.height,
                   "the record button in view at " + at.y + " of " + window.height + " for " + what)
            listen.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(record.activeFocus, "Tab from the sample reaches the record button for " + what)
        }
    }

    // A word another screen sends opens the card laid out as a typed word
    // does, in the main window at its smallest and default size: the study
    // card, the dictionary, the saved list and the lesson workspace each
    // leave it as the seed and go to the section, whose page is made before
    // it has a width. Each pitch-type name is drawn at least as wide as its
    // longest word; the written form, the kana line, the names, the pitch
    // graph and the record button are drawn clear of each other.
    function test_aWordSentFromAnotherScreenLaysOutAsTyped_data() {
        return [{ tag: "1020x600", width: 1020, height: 600 }, { tag: "1180x680", width: 1180, height: 680 }]
    }

    function test_aWordSentFromAnotherScreenLaysOutAsTyped(data) {
        fakeService.answerJson("GET", "/api/v1/vocab/search", "[]")
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        const window = createTemporaryObject(mainComponent, testCase)
        verify(window !== null)
        if (!AppModel.isLoggedIn) {
            fakeService.answerJson("POST", "/api/v1/auth/login", JSON.stringify({
                id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
                session_token: "tok-1", email_verified: true }))
            const form = item(window.contentItem, "authPage").form
            form.email = "an@example.com"
            form.password = "secret"
            form.submit()
            tryVerify(() => AppModel.isLoggedIn)
        }
        window.width = data.width
        window.height = data.height + window.menuBar.implicitHeight
        const stack = item(window.contentItem, "detailStack")
        for (const word of ["せんせい", "だいがく", "ありがとうございましたおつかれさまでした"]) {
            // Another section is shown when the word is sent.
            window.navigator.go("study")
            tryVerify(() => !stack.busy && stack.currentItem.objectName === "page-study")
            AppModel.pronunciationSeed = word
            window.navigator.go("pronunciation")
            tryVerify(() => !stack.busy && stack.currentItem.objectName === "page-pronunciation")
            const page = stack.currentItem
            compare(item(page, "pron-kanji").text, word)
            Settle.frame(page)
            const what = word + " at " + data.tag
            const image = grabImage(window.contentItem)
            const root = window.contentItem
            // The card's fill, inside its padding's top trailing corner.
            const card = item(page, "pronunciationCard")
            const corner = card.mapToItem(root, card.width - 4, 4)
            const ground = image.pixel(corner.x, corner.y)
            for (const name of ["pron-type", "pron-type-vi"]) {
                const text = item(page, name)
                metrics.font = text.font
                const longest = Math.max(...text.text.split(" ").map(w => metrics.tightBoundingRect(w).width))
                const drawn = Contrast.inked(image, Drawn.glyphs(text, root), ground)
                verify(drawn !== null, name + " drawn for " + what)
                verify(drawn.right - drawn.left + 1 >= longest, name + " \"" + text.text + "\" drawn "
                       + (drawn.right - drawn.left + 1) + " px wide, its longest word " + longest + " px, for " + what)
            }
            const boxes = ["pron-kanji", "pron-kana", "pron-type", "pron-type-vi"]
                .map(name => ({ name: name, box: Drawn.glyphs(item(page, name), root) }))
                .concat(["pron-pitch", "pron-record"].map(name => {
                    const it = item(page, name)
                    return { name: name, box: it.mapToItem(root, 0, 0, it.width, it.height) }
                }))
            for (let i = 0; i < boxes.length; ++i) {
                for (let j = i + 1; j < boxes.length; ++j) {
                    const a = boxes[i].box
                    const b = boxes[j].box
                    const apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y
                        || b.y + b.height <= a.y
                    const shown = r => r.x + "," + r.y + " " + r.width + "×" + r.height
                    verify(apart, boxes[i].name + " at " + shown(a) + " clear of " + boxes[j].name + " at "
                           + shown(b) + " for " + what)
                }
            }
        }
    }

    function test_listen_data() {
        return [
            { tag: "an item's kana", seed: "", spoken: "きって" },
            { tag: "the trimmed entry", seed: "\u3000ねこ ", spoken: "ねこ" },
        ]
    }

    function test_listen(data) {
        testModel.pronunciationSeed = data.seed
        const page = openPage()
        Settle.click(testCase, item(page, "pron-listen"))
        compare(study.singles, [data.spoken])
    }

    function test_tabReachesEveryControl() {
        const page = openPage()
        chooseChip(page, "Manual entry")
        const names = page.studio.categories.map(c => "pron-cat-" + c).concat(["pron-listen", "pron-record",
                                                                                  "pron-custom"])
        const start = item(page, "pron-cat-All")
        start.forceActiveFocus(Qt.TabFocusReason)
        const reached = []
        for (let i = 0; i < 20 && reached.length < names.length; ++i) {
            const focused = page.Window.activeFocusItem
            if (focused && names.includes(focused.objectName) && !reached.includes(focused.objectName)) {
                reached.push(focused.objectName)
                // Buttons draw the ring while they have keyboard focus.
                if (focused.objectName !== "pron-custom")
                    verify(focused.visualFocus, focused.objectName + " shows its focus ring")
            }
            keyClick(Qt.Key_Tab)
        }
        compare(reached.sort(), names.sort())
    }

    function test_theMoraFlowWraps_data() {
        return [
            // 20 + 6 + 20 = 46 fits; a third would end at 72.
            { tag: "two 20s per row in 60", widths: [20, 20, 20], xs: [0, 26, 0], ys: [0, 0, 26] },
            { tag: "a wide first child stays on row one", widths: [90, 20], xs: [0, 0], ys: [0, 26] },
            { tag: "a wide later child takes a row of its own", widths: [20, 90, 20], xs: [0, 0, 0],
              ys: [0, 26, 52] },
        ]
    }

    function test_theMoraFlowWraps(data) {
        const window = createTemporaryObject(flowWindow, testCase)
        const children = data.widths.map(w => box.createObject(window.flow, { width: w }))
        tryVerify(() => children[children.length - 1].y === data.ys[data.ys.length - 1])
        compare(children.map(c => c.y), data.ys)
        compare(children.map(c => c.x), data.xs)
    }

    function test_theCardFaceShowsThePitchOfVocabularyOnly() {
        const window = createTemporaryObject(faceWindow, testCase)
        window.face.card = { itemKey: "vocab:1", kind: "vocab", expression: "橋", reading: "はし",
                             meaning: "cầu", level: "N5", pos: ["n"], hasExample: false }
        const strip = item(window.face, "card-pitch")
        tryVerify(() => strip.visible)
        verify(item(strip, "pitchLabel").text.length > 0)
        compare(item(strip, "cardPitchGraph").Accessible.name.indexOf("Pitch accent "), 0)
        window.face.card = { itemKey: "kanji:日", kind: "kanji", expression: "日", reading: "ひ",
                             meaning: "ngày", level: "N5", pos: [], hasExample: false }
        tryVerify(() => !strip.visible)
    }
}
