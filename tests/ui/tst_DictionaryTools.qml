import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The dictionary's lookup tools, opened from its menu on a stack of their
// own, over the real model, the loopback fake service and a recording
// speech engine: the kana chart and its sheet, the Sino-Vietnamese rules and
// the conjugation reference.
TestCase {
    id: testCase

    name: "DictionaryTools"
    when: windowShown

    readonly property string vocabPath: "/api/v1/vocab/search"
    readonly property string rulesPath: "/api/v1/hanviet/rules"

    Component {
        id: stackWindow

        Window {
            property alias stack: stack

            width: 1100
            height: 760
            visible: true

            StackView {
                id: stack

                anchors.fill: parent
            }
        }
    }
    Component {
        id: dictionaryComponent

        DictionaryPage {}
    }

    function init() {
        QVMotion.reduceMotion = true
        fakeService.answerJson("GET", vocabPath, "[]")
        fakeService.answerJson("GET", "/api/v1/collocations", "[]")
        fakeService.clear()
        study.clearSpeech()
    }

    // The conjugation reference's searches (the dictionary under it lists a level).
    function lookUps() {
        return fakeService.queries(vocabPath).filter(query => query.includes("limit=12"))
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, name)
        return found
    }

    // Opens the dictionary, then the tool of the menu item.
    function openTool(menuItem) {
        const window = createTemporaryObject(stackWindow, testCase)
        const dictionary = window.stack.push(dictionaryComponent)
        tryVerify(() => !window.stack.busy)
        Settle.frame(dictionary)
        mouseClick(item(dictionary, "lookupTools"))
        const menu = item(dictionary, "lookupToolsMenu")
        tryVerify(() => menu.opened)
        const entry = item(menu.contentItem, menuItem)
        Settle.frame(menu.contentItem)
        mouseClick(entry)
        tryVerify(() => window.stack.depth === 2 && !window.stack.busy)
        Settle.frame(window.stack.currentItem)
        return window
    }

    // Opens the dictionary, then its menu's tool `steps` down with the keys:
    // Return on the ringed menu button, Down, Return.
    function openToolWithKeys(steps) {
        const window = createTemporaryObject(stackWindow, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        // The first window of a run may be active without the keyboard:
        // shown again, it takes it.
        if (!window.activeFocusItem) {
            window.hide()
            window.show()
            window.requestActivate()
            tryVerify(() => window.active && window.activeFocusItem !== null)
        }
        const dictionary = window.stack.push(dictionaryComponent)
        tryVerify(() => !window.stack.busy)
        const button = item(dictionary, "lookupTools")
        button.forceActiveFocus(Qt.TabFocusReason)
        compare(window.activeFocusItem, button)
        keyClick(Qt.Key_Return)
        const menu = item(dictionary, "lookupToolsMenu")
        tryVerify(() => menu.opened)
        for (let i = 0; i < steps; ++i)
            keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        tryVerify(() => window.stack.depth === 2 && !window.stack.busy && !menu.visible)
        return window
    }

    // A tool takes the keyboard on its first control as it opens, with the
    // focus ring when the menu was worked with the keys, so the first key
    // acts in it (and Tab goes on from there).
    function test_aToolOpensWithTheFocusOnItsFirstControl_data() {
        return [
            { tag: "kana chart, keys", tool: "toolKana", steps: 1, first: "kanaCell-あ" },
            { tag: "kana chart, mouse", tool: "toolKana", steps: 0, first: "kanaCell-あ" },
            { tag: "conjugation, keys", tool: "toolConjugation", steps: 2, first: "conjugationField" },
            { tag: "rules, keys", tool: "toolHanviet", steps: 3, first: "rule-0" },
            { tag: "rules, mouse", tool: "toolHanviet", steps: 0, first: "rule-0" }
        ]
    }

    function test_aToolOpensWithTheFocusOnItsFirstControl(data) {
        fakeService.answerJson("GET", rulesPath, JSON.stringify([
            { name: "Âm đầu H", accuracy: 0.87, hits: 37, total: 42, hv_onsets: ["h"], hv_rimes: [] },
            { name: "Vần -ANG", hits: 3, total: 9, hv_onsets: [], hv_rimes: ["ang"] }]))
        const window = data.steps > 0 ? openToolWithKeys(data.steps) : openTool(data.tool)
        const page = window.stack.currentItem
        const first = item(page, data.first)
        tryCompare(window, "activeFocusItem", first)
        if (first.visualFocus !== undefined)
            compare(first.visualFocus, data.steps > 0, "the ring after the keys only")
        if (data.first === "kanaCell-あ") {
            keyClick(Qt.Key_Space)
            compare(study.singles[study.singles.length - 1], "あ")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !item(page, "kanaDetailSheet").visible)
        } else if (data.first === "conjugationField") {
            keyClick(Qt.Key_A)
            compare(page.conjugation.query, "a")
        } else {
            keyClick(Qt.Key_Tab)
            compare(window.activeFocusItem, item(page, "rule-1"), "Tab goes from rule to rule")
        }
    }

    function test_theKanaChartSpeaksAndShowsTheKanaInItsScript() {
        const window = openTool("toolKana")
        const page = window.stack.currentItem
        compare(page.objectName, "kanaBoardPage")
        compare(item(item(page, "kanaCell-を"), "cellKana").text, "を")
        item(page, "kanaScript").activated(1)
        const cell = item(page, "kanaCell-きゃ")
        Settle.frame(page)
        // The contracted syllables lie below the fold: scroll them into view.
        const scroll = item(page, "kanaScroll")
        scroll.contentY = Math.min(cell.mapToItem(scroll.contentItem, 0, 0).y - 100,
                                   scroll.contentHeight - scroll.height)
        Settle.frame(page)
        verify(cell.mapToItem(scroll, 0, 0).y + cell.height <= scroll.height, "the cell is in view")
        compare(item(cell, "cellKana").text, "キャ")
        compare(item(cell, "cellRomaji").text, "kya")
        compare(cell.Accessible.name, "キャ, kya")
        compare(item(item(page, "kanaCell-ぢ"), "cellRomaji").text, "ji")
        compare(item(page, "kanaSection-0").children.length > 0, true)
        mouseClick(cell)
        compare(study.singles[study.singles.length - 1], "キャ")
        const sheet = item(page, "kanaDetailSheet")
        tryVerify(() => sheet.opened)
        compare(item(sheet.contentItem, "sheetKana").text, "キャ")
        compare(item(sheet.contentItem, "sheetRomaji").text, "kya")
        Settle.frame(sheet.contentItem)
        mouseClick(item(sheet.contentItem, "hearPronunciation"))
        compare(study.singles.length, 2)
        compare(study.singles[1], "キャ")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)
        // Leaving the chart stops the speech.
        const stops = study.stops
        mouseClick(item(page, "toolBack"))
        tryVerify(() => window.stack.depth === 1 && !window.stack.busy)
        verify(study.stops > stops)
    }

    function test_rulesStates_data() {
        return [
            { tag: "rules", body: JSON.stringify([
                { name: "Âm đầu H", accuracy: 0.87, hits: 37, total: 42, hv_onsets: ["h"], hv_rimes: [] },
                { name: "Vần -ANG", hits: 3, total: 9, hv_onsets: [], hv_rimes: ["ang"] }]), rows: 2 },
            { tag: "an empty list", body: "[]", rows: 0 },
            { tag: "a reply that does not decode", body: "{\"error\":\"down\"}", rows: 0 },
        ]
    }

    function test_rulesStates(data) {
        fakeService.hold("GET", rulesPath, data.body)
        const window = openTool("toolHanviet")
        const page = window.stack.currentItem
        verify(item(page, "rulesLoading").visible)
        tryVerify(() => fakeService.heldCount() === 1)
        fakeService.releaseNext()
        tryVerify(() => page.rules.loaded)
        verify(!item(page, "rulesLoading").visible)
        compare(item(page, "rulesEmpty").visible, data.rows === 0)
        compare(item(page, "rulesList").visible, data.rows > 0)
        if (data.rows > 0) {
            const first = item(page, "rule-0")
            compare(item(first, "accuracyBadge").text, "87%")
            compare(item(first, "accuracyBadge").color, QVColor.matcha)
            verify(!item(item(page, "rule-1"), "accuracyBadge").visible)
            compare(item(item(page, "rule-1"), "onsetLine").text, "Onset: ")
        }
    }

    function test_theConjugationLookUp() {
        const window = openTool("toolConjugation")
        const page = window.stack.currentItem
        const button = item(page, "conjugation-lookup")
        const field = item(page, "conjugationField")
        verify(!button.enabled, "off on a blank field")
        field.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(!button.enabled)
        keyClick(Qt.Key_Return)
        wait(50)
        compare(lookUps().length, 0, "a blank verb never reaches the service")

        // A held look-up: the spinner shows, and Return again sends nothing more.
        fakeService.hold("GET", vocabPath, "[]")
        page.conjugation.query = "ABC"
        verify(button.enabled)
        keyClick(Qt.Key_Return)
        tryVerify(() => fakeService.heldCount() === 1)
        verify(item(page, "conjugationSpinner").visible)
        verify(!button.enabled)
        verify(!item(page, "conjugationHint").visible)
        keyClick(Qt.Key_Return)
        wait(50)
        compare(lookUps().length, 1)
        fakeService.answerJson("GET", vocabPath, "[]")
        fakeService.releaseNext()
        const error = item(page, "conjugationError")
        tryVerify(() => error.visible)
        compare(error.text, "「ABC」can't be conjugated — try another verb class below.")
        verify(item(page, "conjugationHint").visible)

        // A new class repeats the failed look-up at once; not after clearing.
        const picker = item(page, "verbClass")
        picker.currentIndex = 1
        picker.activated(1)
        compare(page.conjugation.manualPos, "v5k")
        tryVerify(() => lookUps().length === 2)
        tryVerify(() => !page.conjugation.searching)
        page.conjugation.query = ""
        picker.currentIndex = 2
        picker.activated(2)
        wait(50)
        compare(lookUps().length, 2)

        // A verb the service knows.
        fakeService.answerJson("GET", vocabPath, JSON.stringify([
            { id: 1, expression: "食べる", reading: "たべる", gloss_vi: ["ăn"], gloss_en: [], levels: ["N5"], pos: ["v1"] }]))
        page.conjugation.query = "食べる"
        mouseClick(button)
        tryVerify(() => item(page, "conjugationResult").visible)
        verify(!error.visible)
        compare(item(page, "resolvedReading").text, "たべる")
        compare(item(page, "groupCapsule").text, "Ichidan")
        compare(item(item(page, "form-0"), "formExpression").text, "食べます")
        Settle.click(testCase, item(item(page, "form-0"), "listenForm"))
        tryVerify(() => study.singles[study.singles.length - 1] === "たべます")
        const stops = study.stops
        window.stack.pop()
        tryVerify(() => !window.stack.busy)
        verify(study.stops > stops, "leaving stops the speech")
    }

    // Picks the class of `code` in the page's picker, as a click would.
    function pickClass(page, code) {
        const picker = item(page, "verbClass")
        const index = page.conjugation.posChoices.findIndex(choice => choice.code === code)
        verify(index >= 0, code)
        picker.currentIndex = index
        picker.activated(index)
    }

    function test_aHandPickedClass() {
        const window = openTool("toolConjugation")
        const page = window.stack.currentItem
        const error = item(page, "conjugationError")
        const hint = item(page, "conjugationHint")
        const result = item(page, "conjugationResult")
        page.conjugation.query = "愛する"
        mouseClick(item(page, "conjugation-lookup"))
        tryVerify(() => error.visible)
        verify(!result.visible, "愛する is no ichidan verb")
        verify(hint.visible)

        // The class it can have: the picker stays under the result, and the
        // next class looks it up again.
        pickClass(page, "vs-s")
        tryVerify(() => result.visible && !page.conjugation.searching)
        verify(!error.visible)
        verify(hint.visible)
        compare(item(item(page, "form-9"), "formExpression").text, "愛せる")
        pickClass(page, "vs")
        tryVerify(() => !page.conjugation.searching
                  && item(item(page, "form-9"), "formExpression").text === "愛できる")
        compare(lookUps().length, 3)

        // With no reading or meaning the capsule and the speaker keep to the
        // header's end.
        Settle.frame(page)
        const capsule = item(page, "groupCapsule")
        const speaker = item(page, "listenVerb")
        const capsuleEnd = capsule.mapToItem(result, capsule.width, 0).x
        const speakerStart = speaker.mapToItem(result, 0, 0).x
        const speakerEnd = speaker.mapToItem(result, speaker.width, 0).x
        compare(speakerStart - capsuleEnd, 16)
        compare(result.width - speakerEnd, 16)
        compare(capsule.text, "する (irregular)")

        // A result of the service's word shows no picker.
        fakeService.answerJson("GET", vocabPath, JSON.stringify([
            { id: 1, expression: "食べる", reading: "たべる", gloss_vi: ["ăn"], gloss_en: [], levels: ["N5"], pos: ["v1"] }]))
        page.conjugation.query = "食べる"
        mouseClick(item(page, "conjugation-lookup"))
        tryVerify(() => !page.conjugation.searching && page.conjugation.resolvedExpr === "食べる")
        verify(!hint.visible)
    }
}
