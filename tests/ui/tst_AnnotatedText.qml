import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "contrast.js" as Contrast
import "settle.js" as Settle

// The annotated text page on its own over the real model (its saved-items
// notebook in the run's temporary folder), the loopback fake service and a
// recording speech engine.
TestCase {
    id: testCase

    name: "AnnotatedText"
    when: windowShown

    readonly property string annotatePath: "/api/v1/annotate"

    Component {
        id: pageWindow

        Window {
            property alias page: page

            width: 560
            height: 720
            visible: true

            AnnotatedTextPage {
                id: page

                anchors.fill: parent
                text: "食べます。食べ物"
            }
        }
    }

    function token(surface, fields) {
        return Object.assign({ surface: surface, is_kanji: false }, fields || {})
    }

    function tokens() {
        return [token("食べ", { reading: "たべ", root_form: "食べる", han_viet: "THỰC", level: "N5",
                               meaning_vi: "ăn", is_kanji: true }),
                token("ます"),
                token("食べ", { reading: "たべ", is_kanji: true })]
    }

    function open(reply) {
        if (reply !== undefined)
            fakeService.answerJson("POST", annotatePath, JSON.stringify(reply))
        const window = createTemporaryObject(pageWindow, testCase)
        verify(window !== null)
        return window.page
    }

    function openWithTokens(list) {
        const page = open(list || tokens())
        tryVerify(() => findChild(page, "annoTokens").visible)
        Settle.frame(page)
        return page
    }

    // Selects the chip and waits for its card to stand open.
    function openCard(page, n) {
        mouseClick(chip(page, n))
        const card = findChild(page, "anno-detail")
        tryVerify(() => card.visible && card.opacity === 1 && card.parent.height === card.implicitHeight
                  && card.y === 0)
        return card
    }

    function shown(item, name) {
        const found = findChild(item, name)
        return found !== null && found.visible
    }

    function chip(page, n) {
        return findChild(page, "anno-token-" + n)
    }

    // Colours as 8-bit hex: tokens are made of fractions, item colours are not.
    function sameColor(a, b) {
        return String(a) === String(b)
    }

    function cleanup() {
        fakeService.clear()
        study.clearSpeech()
        study.clearSaved()
        QVColor.dark = false
        QVMotion.reduceMotion = false
    }

    function test_sendsTheTextAlone() {
        openWithTokens()
        compare(fakeService.bodies(annotatePath).map(body => JSON.parse(body)), [{ text: "食べます。食べ物" }])
    }

    function test_loadingThenTokens() {
        fakeService.hold("POST", annotatePath, JSON.stringify(tokens()))
        const page = open()
        verify(shown(page, "annoLoading"))
        verify(!shown(page, "annoTokens") && !shown(page, "annoFailure"))
        compare(findChild(page, "annoWordCount").text, "0 words")
        tryVerify(() => fakeService.heldCount() === 1)
        verify(fakeService.releaseNext())
        tryVerify(() => shown(page, "annoTokens"))
        compare(findChild(page, "annoWordCount").text, "3 words")
        verify(!shown(page, "anno-detail"))
    }

    function test_failureState_data() {
        return [
            { tag: "server error", status: 500, body: '{"detail":"boom"}' },
            { tag: "bad JSON", status: 200, body: "[{" },
            { tag: "a token without is_kanji", status: 200, body: '[{"surface":"猫"}]' },
        ]
    }

    function test_failureState(data) {
        fakeService.answerJson("POST", annotatePath, data.body, data.status)
        const page = open()
        tryVerify(() => shown(page, "annoFailure"))
        compare(findChild(page, "annoWordCount").text, "0 words")
        compare(findChild(page, "emptyStateTitle").text, "Couldn't analyze")
        compare(findChild(page, "emptyStateText").text, "Check the server and try again.")
        verify(!shown(page, "annoLoading") && !shown(page, "annoTokens"))

        fakeService.hold("POST", annotatePath, JSON.stringify(tokens()))
        mouseClick(findChild(page, "emptyStateAction"))
        verify(shown(page, "annoLoading"))
        verify(!shown(page, "annoFailure"))
        tryVerify(() => fakeService.heldCount() === 1)
        verify(fakeService.releaseNext())
        tryVerify(() => shown(page, "annoTokens"))
        compare(findChild(page, "annoWordCount").text, "3 words")
    }

    function test_noTokens() {
        const page = openWithTokens([])
        compare(findChild(page, "annoWordCount").text, "0 words")
        verify(chip(page, 0) === null)
        verify(!shown(page, "anno-detail"))
        verify(shown(page, "annoLegend"))
    }

    function test_chipColoursAndSelection() {
        const page = openWithTokens()
        const kanji = chip(page, 0)
        const kana = chip(page, 1)
        verify(sameColor(findChild(kanji, "tokenSurface").color, QVColor.accent))
        verify(sameColor(findChild(kanji, "tokenReading").color, QVColor.inkSubtle))
        compare(findChild(kanji, "tokenReading").text, "たべ")
        verify(sameColor(findChild(kana, "tokenSurface").color, QVColor.ink))
        compare(findChild(kana, "tokenReading").text, " ")
        compare(kanji.Accessible.name, "食べ たべ")
        compare(kana.Accessible.name, "ます ")

        openCard(page, 1)
        verify(sameColor(findChild(kana, "tokenSurface").color, QVColor.accent))
        verify(sameColor(findChild(kana, "tokenReading").color, QVColor.accent))
        compare(findChild(page, "annoSurface").text, "ます")

        mouseClick(kanji)
        compare(page.annotations.selected, 0)
        verify(sameColor(findChild(kana, "tokenSurface").color, QVColor.ink))
        compare(findChild(page, "annoSurface").text, "食べ")

        mouseClick(kanji)
        compare(page.annotations.selected, -1)
        tryVerify(() => !shown(page, "anno-detail"))
    }

    function test_theCardOpensInPlaceUnderReducedMotion() {
        QVMotion.reduceMotion = true
        const page = openWithTokens()
        mouseClick(chip(page, 0))
        const card = findChild(page, "anno-detail")
        compare(card.y, 0)
        compare(card.parent.implicitHeight, card.implicitHeight, "no move from the top")
        tryCompare(card, "opacity", 1)
    }

    function test_cardRows_data() {
        return [
            { tag: "every field", token: tokens()[0],
              rows: { annoReading: "たべ", annoLevel: "N5", annoRoot: "Root: 食べる",
                      annoHanViet: "Sino-Vietnamese: THỰC", annoMeaning: "ăn" } },
            { tag: "nothing but the surface", token: token("ます"),
              rows: { annoMeaning: "No dictionary meaning found." },
              hidden: ["annoReading", "annoLevel", "annoRoot", "annoHanViet"] },
            { tag: "empty fields", token: token("は", { reading: "", level: "", root_form: "", han_viet: "",
                                                         meaning_vi: "" }),
              rows: { annoMeaning: "No dictionary meaning found." },
              hidden: ["annoReading", "annoLevel", "annoRoot", "annoHanViet"] },
            { tag: "reading and root equal to the surface",
              token: token("です", { reading: "です", root_form: "です", meaning_vi: "là" }),
              rows: { annoMeaning: "là" }, hidden: ["annoReading", "annoRoot"] },
            { tag: "service text stays plain", token: token("<b>x</b>", { meaning_vi: "<i>y</i>" }),
              rows: { annoSurface: "<b>x</b>", annoMeaning: "<i>y</i>" } },
        ]
    }

    function test_cardRows(data) {
        const page = openWithTokens([data.token])
        const card = openCard(page, 0)
        for (const name in data.rows) {
            verify(shown(card, name), name)
            compare(findChild(card, name).text, data.rows[name])
            compare(findChild(card, name).textFormat, Text.PlainText)
        }
        for (const name of data.hidden || [])
            verify(!shown(card, name), name)
    }

    // The first word opened lays its card out as any later one: the reading
    // beside the word, Listen and Save at the trailing edge.
    function test_theFirstCardIsLaidOutLikeAnyOther_data() {
        return [
            { tag: "no level", token: token("日曜日", { reading: "にちようび", is_kanji: true }) },
            { tag: "a level", token: tokens()[0] },
        ]
    }

    function test_theFirstCardIsLaidOutLikeAnyOther(data) {
        const page = openWithTokens([data.token, token("わたし", { reading: "わたし" })])
        const card = openCard(page, 0)
        Settle.frame(page)
        const surface = findChild(card, "annoSurface")
        const reading = findChild(card, "annoReading")
        const listen = findChild(card, "anno-listen")
        const save = findChild(card, "anno-save")
        verify(reading.visible && save.visible)
        verify(surface.width >= surface.implicitWidth, "the word has its width")
        const right = item => item.mapToItem(card, item.width, 0).x
        const left = item => item.mapToItem(card, 0, 0).x
        verify(left(reading) >= right(surface), "the reading stands after the word")
        verify(listen.width > 0 && save.width > 0)
        verify(left(save) >= right(listen), "Save after Listen")
        verify(right(save) <= card.width - 16 + 0.5, "Save inside the card")
        verify(right(save) >= card.width - 16 - 0.5, "Save at the trailing edge")
    }

    function test_listenSpeaksTheSurface() {
        const page = openWithTokens()
        openCard(page, 0)
        compare(findChild(page, "anno-listen").Accessible.name, "Listen to 食べ")
        mouseClick(findChild(page, "anno-listen"))
        compare(study.singles, ["食べ"])
    }

    function test_saveAndUnsave() {
        const page = openWithTokens()
        openCard(page, 0)
        const save = findChild(page, "anno-save")
        compare(save.Accessible.name, "Save 食べ")
        compare(findChild(save, "annoSaveIcon").symbol, "bookmark")

        mouseClick(save)
        compare(study.savedIds(), ["vocab:食べ"])
        compare(save.Accessible.name, "Unsave 食べ")
        compare(findChild(save, "annoSaveIcon").symbol, "bookmark.fill")

        // The other chip of the same word shares the item.
        mouseClick(chip(page, 2))
        compare(findChild(page, "annoReading").text, "たべ")
        compare(save.Accessible.name, "Unsave 食べ")
        mouseClick(save)
        compare(study.savedIds(), [])
        compare(save.Accessible.name, "Save 食べ")
    }

    // A half-width mark reads as itself: so the service answers 本当?うれしい!
    // (the stand-in's annotation test holds its tokens). Nothing is drawn over
    // the mark where a word's reading stands, and its card shows no reading
    // and no root.
    function test_aMarkShowsNoReadingOfItsOwn() {
        const page = openWithTokens([token("本当", { reading: "ほんとう", root_form: "本当", is_kanji: true }),
                                     token("?", { reading: "?", root_form: "?" }),
                                     token("うれしい", { reading: "うれしい", root_form: "うれしい" }),
                                     token("!", { reading: "!", root_form: "!" })])
        const image = grabImage(page)
        // Whether anything is drawn in the band of the chip's reading line.
        const drawnAbove = n => {
            const at = chip(page, n).mapToItem(page, 0, 0)
            const reading = findChild(chip(page, n), "tokenReading")
            const top = reading.mapToItem(page, 0, 0).y
            const ground = image.pixel(Math.floor(at.x) + 1, Math.floor(at.y) + 1)
            return Contrast.inked(image, Qt.rect(at.x + 2, top, chip(page, n).width - 4, reading.height), ground)
                !== null
        }
        verify(drawnAbove(0), "the word's reading is drawn")
        verify(!drawnAbove(1), "nothing over ?")
        verify(!drawnAbove(3), "nothing over !")
        const card = openCard(page, 3)
        compare(findChild(card, "annoSurface").text, "!")
        verify(!shown(card, "annoReading") && !shown(card, "annoRoot"))
    }

    function test_aNumberTokenHasNoSaveButton() {
        const page = openWithTokens([token("3"), token("３")])
        openCard(page, 0)
        verify(!shown(page, "anno-save"))
        mouseClick(chip(page, 1))
        verify(shown(page, "anno-save"))
    }
}
