import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import Tanviro.Testing
import "drawn.js" as Drawn

// The review stage as it is drawn frame by frame, in a whole signed-in
// window over the loopback fake service and the test clock: a graded card,
// or an answered quiz, leaves to the leading side while the next comes in
// from the trailing side, from the height it rested at; the rating bar rises
// from the bottom edge with a fade on a reveal and leaves the same way, with
// its captions, before "Flip card" comes in; under reduced motion every frame
// is at rest; a card dragged sideways lifts with the paper shadow. And the
// card menu's report item draws the flag symbol.
TestCase {
    id: testCase

    name: "StudyMotion"
    when: windowShown

    readonly property string userJson: JSON.stringify({
        id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
        session_token: "tok-1", email_verified: true
    })
    // Each test studies its own words.
    property int nextWord: 500

    Component {
        id: mainComponent

        Main {}
    }

    // A symbol drawn alone, for what the menu item should draw.
    Component {
        id: symbolComponent

        Window {
            property alias symbol: icon.symbol
            property alias tint: icon.color
            property alias ground: ground.color
            property alias icon: icon

            width: 64
            height: 64
            visible: true

            Rectangle {
                id: ground

                anchors.fill: parent

                QVIcon {
                    id: icon
                }
            }
        }
    }

    function serveDeck(count) {
        fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(count, nextWord))
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        nextWord += count
    }

    function openWindow() {
        wait(0) // the last test's windows are gone before this one is activated
        const window = createTemporaryObject(mainComponent, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        if (!window.activeFocusItem) {
            window.hide()
            window.show()
            window.requestActivate()
            tryVerify(() => window.active && window.activeFocusItem !== null)
        }
        return window
    }

    function initTestCase() {
        fakeService.answerJson("POST", "/api/v1/auth/login", userJson)
        testModel.selectedLevel = "N5"
        const window = openWindow()
        const form = findChild(window.contentItem, "authPage").form
        form.email = "an@example.com"
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        window.destroy()
    }

    function cleanup() {
        QVMotion.reduceMotion = false
        QVColor.dark = false
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    // A window in a session over a new deck of five words, in `mode`, its
    // first card drawn at rest.
    function session(mode) {
        serveDeck(5)
        const window = openWindow()
        window.navigator.select("study")
        const page = item(window.contentItem, "page-study")
        const list = item(page, "studyMasterList")
        tryVerify(() => !list.listModel.loading)
        if (page.phase !== "idle")
            page.screen.closeSession()
        tryVerify(() => findChild(page, "deckPicker") !== null)
        page.screen.mode = mode
        keyClick(Qt.Key_Return)
        tryCompare(page, "phase", "reviewing")
        compare(page.store.mode, mode)
        const stage = item(page, "reviewStage")
        tryCompare(page.detail, "opacity", 1)
        verify(Frames.next(stage))
        return { window: window, page: page, stage: stage, store: page.store }
    }

    function collect(parent, name, found) {
        for (let i = 0; i < parent.children.length; ++i) {
            const child = parent.children[i]
            if (child.objectName === name)
                found.push(child)
            collect(child, name, found)
        }
        return found
    }

    // Whether `text` lies on the face of a flash card turned away from the
    // learner, which the card never draws.
    function turnedAway(text) {
        for (let at = text; at; at = at.parent) {
            if ((at.objectName === "frontFace" || at.objectName === "backFace") && at.opacity === 0)
                return true
        }
        return false
    }

    // The words the stage draws under `name` (the card's expression, the
    // quiz's prompt): each text shown with the centre of its line in the
    // window and the opacity it is drawn at.
    function drawnWords(stage, name) {
        return collect(stage, name, []).filter(text => text.visible && !turnedAway(text)).map(text => {
            const centre = text.mapToItem(null, text.width / 2, text.height / 2)
            return { text: text.text, x: centre.x, y: centre.y, opacity: Drawn.opacity(text) }
        })
    }

    // Whether the header of the flash card's face in front stands laid out:
    // the number and the chips side by side, none over another.
    function headerInPlace(stage) {
        const number = collect(stage, "cardNumber", []).filter(text => text.visible && !turnedAway(text))
        if (number.length !== 1)
            return false
        const row = Array.from(number[0].parent.children).filter(part => part.visible && part.width > 0)
        for (let i = 1; i < row.length; ++i) {
            if (row[i].x < row[i - 1].x + row[i - 1].width)
                return false
        }
        return row.length >= 3
    }

    function wordName(mode) {
        return mode === "quiz" ? "quizExpression" : "expression"
    }

    // Grades the current card (by key, or by a right answer and the pause).
    function grade(s) {
        if (s.store.mode === "quiz") {
            keyClick(Qt.Key_1 + s.store.quizOptions.indexOf(s.store.currentCard.meaning))
            study.advance(850)
        } else {
            keyClick(Qt.Key_3)
        }
    }

    function test_aGradedCardLeavesAsTheNextComesIn_data() {
        return [
            { tag: "flash card", mode: "flashcard", reduceMotion: false },
            { tag: "quiz", mode: "quiz", reduceMotion: false },
            { tag: "flash card, reduced motion", mode: "flashcard", reduceMotion: true },
            { tag: "quiz, reduced motion", mode: "quiz", reduceMotion: true }
        ]
    }

    // After a grade, with motion: a frame draws the graded card's word left
    // of its resting place while the next card's is right of it, both
    // fading; the last frame draws the next card alone at rest. Under
    // reduced motion every frame draws the next card alone at rest.
    function test_aGradedCardLeavesAsTheNextComesIn(data) {
        const s = session(data.mode)
        QVMotion.reduceMotion = data.reduceMotion
        if (data.mode === "flashcard") {
            keyClick(Qt.Key_Space)
            tryCompare(item(s.page, "flipCard"), "flipAngle", 180)
            verify(Frames.next(s.stage))
        }
        const name = wordName(data.mode)
        if (data.mode === "flashcard")
            verify(headerInPlace(s.stage), "the first card's header laid out")
        const before = drawnWords(s.stage, name)
        compare(before.length, 1, "one card drawn")
        const graded = before[0]
        grade(s)
        const next = s.store.currentCard.expression
        verify(next !== graded.text)
        let passing = 0
        let frame = 0
        for (;; ++frame) {
            verify(frame < 300, "the cards come to rest")
            verify(Frames.next(s.stage))
            const words = drawnWords(s.stage, name)
            const leaving = words.filter(word => word.text === graded.text)
            const coming = words.filter(word => word.text === next)
            verify(leaving.length <= 1 && coming.length <= 1, "frame " + frame + ": one of each card")
            const atRest = leaving.length === 0 && coming.length === 1 && Math.abs(coming[0].x - graded.x) < 0.5
                && coming[0].opacity === 1
            if (data.reduceMotion)
                verify(atRest, "frame " + frame + ": at rest")
            if (leaving.length === 1 && coming.length === 1 && leaving[0].x < graded.x - 1
                    && coming[0].x > graded.x + 1 && leaving[0].opacity < 1 && coming[0].opacity < 1)
                ++passing
            if (atRest)
                break
        }
        if (data.reduceMotion) {
            compare(frame, 0, "the next card at rest from the first frame")
        } else {
            verify(passing > 0, "a frame draws the graded card leaving and the next one coming")
            verify(Frames.next(s.stage))
            const last = drawnWords(s.stage, name)
            compare(last.length, 1)
            compare(last[0].text, next)
            fuzzyCompare(last[0].x, graded.x, 0.5, "the next card at the graded one's resting place")
        }
        if (data.mode === "flashcard")
            verify(headerInPlace(s.stage), "the next card's header laid out")
        s.page.screen.closeSession()
    }

    // The second lines of the rating bar's four grades.
    function barCaptions(stage) {
        const bar = item(stage, "ratingBar")
        return [1, 2, 3, 4].map(grade => item(bar, "rate" + grade).detail)
    }

    function test_aGradedCardLeavesFromWhereItRests_data() {
        return [
            { tag: "flash card", mode: "flashcard", reduceMotion: false },
            { tag: "quiz", mode: "quiz", reduceMotion: false },
            { tag: "flash card, reduced motion", mode: "flashcard", reduceMotion: true },
            { tag: "quiz, reduced motion", mode: "quiz", reduceMotion: true }
        ]
    }

    // Every frame of a grade draws the graded card at the height it rested
    // at (its way out is sideways only). In flash-card mode "Flip card" is
    // drawn in no frame that draws the leaving rating bar, the leaving bar
    // keeps the captions it showed, and the button comes in once the bar has
    // left; under reduced motion the bar is gone and the button drawn whole
    // from the first frame.
    function test_aGradedCardLeavesFromWhereItRests(data) {
        const s = session(data.mode)
        QVMotion.reduceMotion = data.reduceMotion
        const flipButton = item(s.stage, "flipButton")
        const bar = item(s.stage, "ratingBar")
        let captions = []
        if (data.mode === "flashcard") {
            keyClick(Qt.Key_Space)
            tryCompare(item(s.page, "flipCard"), "flipAngle", 180)
            // The bar at rest under the turned card.
            let last = null
            for (let frame = 0;; ++frame) {
                verify(frame < 300, "the bar comes to rest")
                verify(Frames.next(s.stage))
                const now = barDrawn(s.stage)
                if (last && now.opacity === 1 && now.y === last.y)
                    break
                last = now
            }
            captions = barCaptions(s.stage)
            verify(captions.every(caption => caption.length > 1), "the grades' intervals: " + captions)
            compare(Drawn.opacity(flipButton), 0)
        }
        const name = wordName(data.mode)
        const before = drawnWords(s.stage, name)
        compare(before.length, 1, "one card drawn")
        const graded = before[0]
        grade(s)
        const next = s.store.currentCard.expression
        let leavingFrames = 0
        let barFrames = 0
        for (let frame = 0;; ++frame) {
            verify(frame < 300, "the cards come to rest")
            verify(Frames.next(s.stage))
            const words = drawnWords(s.stage, name)
            for (const leaving of words.filter(word => word.text === graded.text)) {
                ++leavingFrames
                verify(Math.abs(leaving.y - graded.y) <= 2,
                       "frame " + frame + ": the graded card at " + leaving.y + ", it rested at " + graded.y)
            }
            const barOpacity = Drawn.opacity(bar)
            if (barOpacity > 0) {
                ++barFrames
                compare(Drawn.opacity(flipButton), 0, "frame " + frame + ": no Flip card over the leaving bar")
                compare(barCaptions(s.stage), captions, "frame " + frame + ": the leaving bar's captions")
            }
            const coming = words.filter(word => word.text === next)
            if (words.length === 1 && coming.length === 1 && coming[0].opacity === 1 && barOpacity === 0)
                break
        }
        if (data.reduceMotion) {
            compare(leavingFrames + barFrames, 0, "nothing leaves under reduced motion")
        } else {
            verify(leavingFrames > 0, "the graded card drawn on its way out")
            compare(barFrames > 0, data.mode === "flashcard", "the bar drawn on its way out")
        }
        if (data.mode === "flashcard") {
            if (data.reduceMotion)
                compare(Drawn.opacity(flipButton), 1, "Flip card at once")
            else
                tryVerify(() => Drawn.opacity(flipButton) === 1, 2000, "Flip card comes in")
        }
        s.page.screen.closeSession()
    }

    // The rating bar's place on screen and the opacity it is drawn at.
    function barDrawn(stage) {
        const bar = item(stage, "ratingBar")
        return { y: bar.mapToItem(null, 0, 0).y, opacity: Drawn.opacity(bar) }
    }

    function test_theRatingBarRisesOnARevealAndLeavesOnAGrade_data() {
        return [
            { tag: "motion", reduceMotion: false },
            { tag: "reduced motion", reduceMotion: true }
        ]
    }

    // With motion, a frame after the reveal draws the bar below its resting
    // place and fading in, and a frame after the grade draws it below its
    // resting place and fading out, until it is gone. Under reduced motion
    // every frame draws it at rest, or not at all.
    function test_theRatingBarRisesOnARevealAndLeavesOnAGrade(data) {
        const s = session("flashcard")
        QVMotion.reduceMotion = data.reduceMotion
        compare(barDrawn(s.stage).opacity, 0, "no bar before the reveal")
        keyClick(Qt.Key_Space)
        let frames = []
        do {
            verify(frames.length < 300, "the bar comes to rest")
            verify(Frames.next(s.stage))
            frames.push(barDrawn(s.stage))
        } while (frames[frames.length - 1].opacity < 1 || frames.length < 2
                 || frames[frames.length - 1].y !== frames[frames.length - 2].y)
        const rest = frames[frames.length - 1].y
        const rising = frames.filter(bar => bar.y > rest + 1 && bar.opacity > 0 && bar.opacity < 1)
        if (data.reduceMotion)
            verify(frames.every(bar => bar.y === rest && bar.opacity === 1), "every frame at rest")
        else
            verify(rising.length > 0, "a frame draws the bar below its place, fading in")

        keyClick(Qt.Key_3)
        frames = []
        do {
            verify(frames.length < 300, "the bar leaves")
            verify(Frames.next(s.stage))
            frames.push(barDrawn(s.stage))
        } while (frames[frames.length - 1].opacity > 0)
        const leaving = frames.filter(bar => bar.opacity > 0)
        if (data.reduceMotion) {
            compare(leaving.length, 0, "gone from the first frame")
        } else {
            verify(leaving.length > 0, "drawn while it leaves")
            verify(leaving.every(bar => bar.y >= rest && bar.opacity <= 1))
            verify(leaving.some(bar => bar.y > rest + 1 && bar.opacity < 1), "below its place, fading out")
        }
        s.page.screen.closeSession()
    }

    // The icon image a menu item draws, if any.
    function iconOf(menuItem) {
        const images = []
        const look = parent => {
            for (let i = 0; i < parent.children.length; ++i) {
                const child = parent.children[i]
                if (child.source !== undefined && String(child.source).endsWith(".svg"))
                    images.push(child)
                look(child)
            }
        }
        look(menuItem)
        return images.length === 1 ? images[0] : null
    }

    // How many of the box's pixels in `drawn` (from `at`) match those of
    // `reference` (from `refAt`), each channel within 24 of 255.
    function matching(drawn, at, reference, refAt, width, height) {
        let same = 0
        for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
                const a = drawn.pixel(at.x + x, at.y + y)
                const b = reference.pixel(refAt.x + x, refAt.y + y)
                if (Math.abs(a.r - b.r) * 255 <= 24 && Math.abs(a.g - b.g) * 255 <= 24 && Math.abs(a.b - b.b) * 255 <= 24)
                    ++same
            }
        }
        return same / (width * height)
    }

    function test_aDraggedCardLifts_data() {
        return [
            { tag: "motion", reduceMotion: false },
            { tag: "reduced motion", reduceMotion: true }
        ]
    }

    // A card dragged sideways beyond 4 px lifts: it grows to 102 % (not
    // under reduced motion, in no frame) and casts the paper shadow, 16 px
    // soft and 8 px below it; released, it springs back flat. (The shadow's
    // pixels need a GPU: the offscreen tests draw without effects.)
    function test_aDraggedCardLifts(data) {
        const s = session("flashcard")
        QVMotion.reduceMotion = data.reduceMotion
        const card = item(s.page, "flipCard")
        const lift = item(card.plate, "plateLift")
        const content = item(lift, "liftContent")
        const shadow = item(lift, "liftShadow")
        verify(!shadow.visible, "flat at rest")
        mousePress(card, card.width / 2, card.height / 2)
        mouseMove(card, card.width / 2 + 30, card.height / 2)
        mouseMove(card, card.width / 2 + 60, card.height / 2)
        compare(card.dragX, 60)
        const scales = []
        for (let frame = 0; content.shadow !== 1 || content.scale !== (data.reduceMotion ? 1 : 1.02); ++frame) {
            verify(frame < 300, "the card comes to rest lifted")
            verify(Frames.next(s.stage))
            scales.push(content.scale)
        }
        if (data.reduceMotion)
            verify(scales.every(scale => scale === 1), "no growth in any frame: " + scales)
        compare(Drawn.opacity(shadow), QVColor.paperShadow.a, "the shadow is drawn in the paper shadow's colour")
        compare(shadow.radius, 16)
        compare(shadow.y, 8)
        mouseRelease(card, card.width / 2 + 60, card.height / 2)
        compare(s.store.doneCount, 0, "a drag on the front grades nothing")
        tryCompare(card, "dragX", 0)
        tryCompare(content, "shadow", 0)
        compare(content.scale, 1)
        verify(!shadow.visible)
        s.page.screen.closeSession()
    }

    // The card menu's "Report card content…" draws the flag before its text,
    // tinted as its text, in both schemes: its pixels are those of the flag
    // drawn alone on the menu's ground, not those of another symbol.
    function test_theReportItemDrawsTheFlag() {
        const s = session("flashcard")
        QVMotion.reduceMotion = true
        for (const theme of ["light", "dark"]) {
            QVColor.dark = theme === "dark"
            mouseClick(item(s.stage, "study-card-menu"))
            const menu = item(s.stage, "cardMenu")
            tryVerify(() => menu.opened)
            const report = item(menu.contentItem, "reportCard")
            compare(report.text, "Report card content…")
            verify(Frames.next(s.stage))
            const icon = iconOf(report)
            verify(icon !== null, theme + ": the item draws a symbol")
            const content = s.window.contentItem
            const at = icon.mapToItem(content, 0, 0)
            const box = { x: Math.floor(at.x), y: Math.floor(at.y) }
            const size = Math.ceil(icon.width)
            const drawn = grabImage(content)
            // The menu's ground, beside the symbol.
            const ground = drawn.pixel(box.x - 2, box.y + size / 2)
            let scores = {}
            for (const symbol of ["flag", "flag.fill", "bookmark"]) {
                const alone = createTemporaryObject(symbolComponent, testCase, {
                    symbol: symbol, tint: report.icon.color, ground: ground
                })
                alone.icon.size = icon.width
                alone.icon.x = 8 + at.x - box.x
                alone.icon.y = 8 + at.y - box.y
                verify(Frames.next(alone.contentItem))
                scores[symbol] = matching(drawn, box, grabImage(alone.contentItem), { x: 8, y: 8 }, size, size)
                alone.destroy()
            }
            verify(scores["flag"] > 0.97, theme + ": the flag, " + JSON.stringify(scores))
            verify(scores["flag.fill"] < 0.9 && scores["bookmark"] < 0.9,
                   theme + ": no other symbol, " + JSON.stringify(scores))
            menu.close()
            tryVerify(() => !menu.visible)
        }
        s.page.screen.closeSession()
    }
}
