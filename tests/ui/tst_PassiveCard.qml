import QtQuick
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle

// The passive card in its floating window, shown by the real controller
// (`passivePanel`, windowless until its first card makes the window).
TestCase {
    id: testCase

    name: "PassiveCard"
    when: windowShown

    readonly property var word: ({
        itemKey: "vocab:1", kind: "vocab", expression: "食べる", reading: "たべる", hanViet: "THỰC",
        meaning: "eat", exampleJa: "毎日食べます。", exampleVi: "Tôi ăn mỗi ngày.", level: "N5"
    })

    function withFields(fields) {
        const card = Object.assign({}, testCase.word)
        for (const key in fields)
            card[key] = fields[key]
        return card
    }

    // Shows the card and returns its view, once the window holds it.
    function show(card, config) {
        passiveCards.show(card, config || {})
        tryVerify(() => passivePanel.panel !== null && passivePanel.isShowing)
        const window = passivePanel.panel
        tryVerify(() => findChild(window.contentItem, "passive-snooze") !== null)
        return window.contentItem
    }

    function shown(view, name) {
        const item = findChild(view, name)
        verify(item !== null, name)
        return item.visible
    }

    function cleanup() {
        passivePanel.dismiss()
        speech.stop()
    }

    function test_blocks_data() {
        return [
            { tag: "word", card: {}, config: {},
              shown: ["passive-reading", "passive-meaning", "passive-hanviet", "passive-example", "passive-rating"],
              hidden: ["passive-quiz", "passive-mnemonic"] },
            { tag: "kana word", card: { expression: "すし", reading: "すし" }, config: {},
              shown: ["passive-expression"], hidden: ["passive-reading"] },
            { tag: "quiz", card: {}, config: { quizMode: true },
              shown: ["passive-quiz"], hidden: ["passive-meaning", "passive-hanviet", "passive-rating"] },
            { tag: "no Sino-Vietnamese", card: { hanViet: "" }, config: {},
              shown: ["passive-meaning"], hidden: ["passive-hanviet"] },
            { tag: "examples off", card: {}, config: { includeExample: false },
              shown: [], hidden: ["passive-example"] },
            { tag: "no translation", card: { exampleVi: "" }, config: {},
              shown: ["passive-example"], hidden: ["passive-example-vi"] },
            { tag: "mnemonic", card: { mnemonic: "**ta** + beru" }, config: { includeHanViet: false },
              shown: ["passive-mnemonic"], hidden: ["passive-hanviet"] }
        ]
    }

    function test_blocks(data) {
        const view = show(withFields(data.card), data.config)
        for (const name of data.shown)
            verify(shown(view, name), name + " shown")
        for (const name of data.hidden)
            verify(!shown(view, name), name + " hidden")
    }

    function test_quizColoursAfterAPick_data() {
        return [{ tag: "wrong", right: false }, { tag: "right", right: true }]
    }

    function test_quizColoursAfterAPick(data) {
        const view = show(testCase.word, { quizMode: true })
        const options = passivePanel.quizOptions
        compare(options.length, 4)
        const rightIndex = options.indexOf("eat")
        const pickIndex = data.right ? rightIndex : (rightIndex + 1) % 4
        const other = [0, 1, 2, 3].find(i => i !== rightIndex && i !== pickIndex)
        Settle.click(testCase, findChild(view, "passive-choice-" + pickIndex))
        tryCompare(findChild(view, "passive-choice-" + rightIndex), "tint", QVColor.matcha)
        if (!data.right)
            compare(findChild(view, "passive-choice-" + pickIndex).tint, QVColor.sakura)
        const rest = findChild(view, "passive-choice-" + other)
        compare(rest.tint, QVColor.action)
        verify(rest.dimmed)

        // A second pick changes nothing.
        Settle.click(testCase, rest)
        compare(rest.tint, QVColor.action)
        compare(findChild(view, "passive-choice-" + rightIndex).tint, QVColor.matcha)
    }

    function test_aNewCardStartsWithoutAPick() {
        let view = show(testCase.word, { quizMode: true })
        Settle.click(testCase, findChild(view, "passive-choice-0"))
        view = show(withFields({ itemKey: "vocab:2" }), { quizMode: true })
        for (let i = 0; i < 4; ++i)
            compare(findChild(view, "passive-choice-" + i).tint, QVColor.action)
    }

    function test_whatTheVoiceHears_data() {
        return [
            { tag: "middle dot", card: { reading: "コーヒー・ショップ", exampleJa: "" }, config: { soundEnabled: true },
              heard: "コーヒー ショップ" },
            { tag: "empty reading", card: { reading: "", exampleJa: "" }, config: { soundEnabled: true },
              heard: "食べる" }
        ]
    }

    function test_whatTheVoiceHears(data) {
        const before = speech.heard().length
        show(withFields(data.card), data.config)
        tryVerify(() => speech.heard().length > before)
        compare(speech.heard()[before], data.heard)
    }

    function test_theExampleIsSpokenEvenWithExamplesOff() {
        const before = speech.heard().length
        show(testCase.word, { soundEnabled: true, includeExample: false })
        tryVerify(() => speech.heard().length === before + 1)
        speech.finish()
        study.advance(1000)
        tryVerify(() => speech.heard().length === before + 2)
        compare(speech.heard()[before + 1], "毎日食べます。")
    }

    function test_rememberedHidesTheCard() {
        const view = show(testCase.word, {})
        Settle.click(testCase, findChild(view, "rate3"))
        tryCompare(passivePanel, "isShowing", false)
        verify(!passivePanel.panel.visible)
    }

    // Whether `inner` lies wholly inside `outer`.
    function within(inner, outer) {
        const r = inner.mapToItem(outer, 0, 0, inner.width, inner.height)
        return r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= outer.width + 0.5 && r.y + r.height <= outer.height + 0.5
    }

    // "Snooze 1 hour" has a size of its own and a click on it snoozes.
    function test_snoozeIsClickable() {
        const view = show(testCase.word, {})
        const snooze = findChild(view, "passive-snooze")
        verify(snooze.width > 40 && snooze.height > 16, "snooze is " + snooze.width + " × " + snooze.height)
        verify(within(snooze, view))
        verify(!passivePanel.isPaused)
        Settle.click(testCase, snooze)
        tryVerify(() => passivePanel.isPaused)
        tryCompare(passivePanel, "isShowing", false)
        passivePanel.toggleSnooze()
        verify(!passivePanel.isPaused)
    }

    // Each grade's name and key stay inside its tile in the panel's width.
    function test_gradesStayInsideTheirTiles() {
        const view = show(testCase.word, {})
        Settle.frame(findChild(view, "rate3"))
        for (let grade = 1; grade <= 4; ++grade) {
            const tile = findChild(view, "rate" + grade)
            for (const name of ["ratingLabel" + grade, "ratingKey" + grade, "ratingDetail" + grade]) {
                const part = findChild(tile, name)
                verify(within(part, tile), name + " lies inside its tile")
            }
            // Shrunk at most to the smallest size, never cut to nothing.
            const label = findChild(tile, "ratingLabel" + grade)
            verify(label.contentWidth >= 0.6 * label.implicitWidth && label.contentWidth <= label.width + 0.5,
                   "the name of " + grade + " is drawn " + label.contentWidth + " wide in " + label.width)
        }
    }
}
