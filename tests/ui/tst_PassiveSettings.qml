import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import "contrast.js" as Contrast
import "picture.js" as Picture
import "settle.js" as Settle

// The passive learning settings in a window of their own, themed as the main
// window is, over the real model and its settings store (the one the floating
// panel's controller reads).
TestCase {
    id: testCase

    name: "PassiveSettings"
    when: windowShown

    Component {
        id: pageWindow

        QVApplicationWindow {
            property alias page: page

            width: 720
            height: 1100
            visible: true

            PassiveSettingsPage {
                id: page

                anchors.fill: parent
            }
        }
    }

    // The page beside the sidebar's level chips.
    Component {
        id: levelWindow

        QVApplicationWindow {
            property alias page: levelPage

            width: 955
            height: 1100
            visible: true

            WindowNavigator {
                id: levelNavigator

                model: testModel
            }
            Row {
                anchors.fill: parent

                SidebarHeader {
                    width: 235
                    navigator: levelNavigator
                }
                PassiveSettingsPage {
                    id: levelPage

                    width: parent.width - 235
                    height: parent.height
                }
            }
        }
    }

    function find(window, name) {
        const item = findChild(window.contentItem, name)
        verify(item !== null, "found " + name)
        return item
    }

    // Presses a control with the keyboard, as Tab and Space would: it need
    // not be scrolled into view.
    function press(window, name) {
        const control = find(window, name)
        control.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
    }

    function openPage() {
        const window = createTemporaryObject(pageWindow, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        // The study deck's load may start the sample deck over: it ends first.
        tryVerify(() => !window.page.form.preview.loading)
        Settle.frame(window.contentItem)
        return window
    }

    function init() {
        // The passive settings' sample card shows its picture.
        Picture.serve(fakeService, "/assets/vocab_illustrations/taberu.png")
        // Each test starts from the defaults, stored.
        const window = openPage()
        const form = window.page.form
        form.cardsEnabled = true
        form.intervalIndex = 8
        form.dailyCap = 40
        form.quizMode = false
        form.quizChoices = 4
        form.dwellIndex = 0
        window.destroy()
    }

    function cleanup() {
        QVColor.dark = false
    }

    // A level chip clicked: the page's load and the chip's race, answered in
    // the order they came, the level with its own words from `first` on.
    function chooseLevel(window, level, first) {
        fakeService.answerWhere("GET", "/api/v1/vocab/search", "level", level, study.vocabJson(2, first), true)
        mouseClick(find(window, "level-" + level))
        tryVerify(() => fakeService.heldCount() === 2)
        fakeService.releaseNext()
        fakeService.releaseNext()
        tryVerify(() => !window.page.form.preview.loading)
    }

    // The preview plays the cards of the level chosen in the sidebar,
    // whichever of the two loads ends first, and those of the level before
    // when it comes back.
    function test_aLevelChipPlaysTheNewLevelsCards() {
        testModel.selectedLevel = "N5"
        fakeService.answerJson("GET", "/api/v1/vocab/search", study.vocabJson(2, 901))
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        const window = createTemporaryObject(levelWindow, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        const word = find(window, "passive-preview-expression")
        tryCompare(word, "text", "語901")

        chooseLevel(window, "N4", 951)
        compare(word.text, "語951")
        chooseLevel(window, "N5", 901)
        compare(word.text, "語901")

        // The other tests play the sample cards: the deck is empty again.
        fakeService.answerJson("GET", "/api/v1/vocab/search", "[]")
        mouseClick(find(window, "level-N5"))
        tryVerify(() => AppModel.deckCount === 0)
    }

    function test_sectionsAndTheirTexts() {
        const window = openPage()
        compare(find(window, "passive-title").text, "Passive learning")
        compare(find(window, "passive-pace-box").currentText, "Every 15 minutes")
        compare(find(window, "passive-pace-box").count, 12)
        compare(find(window, "passive-cap-value").text, "Up to 40 cards/day")
        compare(find(window, "passive-start-value").text, "8:00")
        compare(find(window, "passive-end-value").text, "22:00")
        compare(find(window, "passive-position-box").currentText, "Top right")
        compare(find(window, "passive-position-box").count, 9)
        compare(find(window, "passive-dwell-box").currentText, "Until interaction")
        compare(find(window, "passive-about").text,
                "Cards are picked by forgetting risk (FSRS), not at random. Cards appear in a panel without taking focus.")
        verify(!find(window, "backButton").visible, "no way back in the sidebar's section")
    }

    function test_notesFollowTheQuizAndTheDuration_data() {
        return [
            { tag: "quiz off", quiz: false, dwell: 3, choices: false, dwellNote: false },
            { tag: "quiz on, until interaction", quiz: true, dwell: 0, choices: true, dwellNote: false },
            { tag: "quiz on, 15 s", quiz: true, dwell: 3, choices: true, dwellNote: true },
        ]
    }

    function test_notesFollowTheQuizAndTheDuration(data) {
        const window = openPage()
        const form = window.page.form
        form.dwellIndex = data.dwell
        press(window, "passive-quiz-switch")
        if (!data.quiz)
            press(window, "passive-quiz-switch")
        compare(form.quizMode, data.quiz)
        compare(find(window, "passive-choices").visible, data.choices)
        compare(find(window, "passive-quiz-note").visible, data.choices)
        compare(find(window, "passive-dwell-note").visible, data.dwellNote)
        if (data.choices)
            compare(find(window, "passive-choices-box").currentText, "4 choices")
    }

    function test_steppersStopAtTheirLimits_data() {
        return [
            { tag: "cap up", name: "passive-cap", set: f => f.dailyCap = 200, key: Qt.Key_Up, value: f => f.dailyCap, expected: 200 },
            { tag: "cap down", name: "passive-cap", set: f => f.dailyCap = 10, key: Qt.Key_Down, value: f => f.dailyCap, expected: 10 },
            { tag: "start down", name: "passive-start", set: f => f.startHour = 0, key: Qt.Key_Down, value: f => f.startHour, expected: 0 },
            { tag: "end up", name: "passive-end", set: f => f.endHour = 23, key: Qt.Key_Up, value: f => f.endHour, expected: 23 },
            { tag: "cap steps by ten", name: "passive-cap", set: f => f.dailyCap = 40, key: Qt.Key_Up, value: f => f.dailyCap, expected: 50 },
        ]
    }

    function test_steppersStopAtTheirLimits(data) {
        const window = openPage()
        const form = window.page.form
        data.set(form)
        const stepper = find(window, data.name + "-stepper")
        stepper.forceActiveFocus(Qt.TabFocusReason)
        verify(stepper.visualFocus)
        keyClick(data.key)
        compare(data.value(form), data.expected)
        form.startHour = 8
        form.endHour = 22
    }

    function test_everyControlTakesTabFocusWithARing() {
        const window = openPage()
        const form = window.page.form
        form.quizMode = true
        const names = ["passive-enabled-switch", "passive-pace-box", "passive-cap-stepper", "passive-start-stepper",
                       "passive-end-stepper", "passive-quiz-switch", "passive-choices-box", "passive-images-switch",
                       "passive-hanviet-switch", "passive-examples-switch", "passive-sound-switch",
                       "passive-position-box", "passive-dwell-box"]
        find(window, names[0]).forceActiveFocus(Qt.TabFocusReason)
        const seen = []
        for (let i = 0; i < 30; ++i) {
            const item = window.activeFocusItem
            if (item && item.objectName && seen.indexOf(item.objectName) < 0)
                seen.push(item.objectName)
            keyClick(Qt.Key_Tab)
        }
        for (const n of names)
            verify(seen.indexOf(n) >= 0, n + " takes focus; seen " + seen)
        const box = find(window, "passive-pace-box")
        box.forceActiveFocus(Qt.TabFocusReason)
        verify(box.visualFocus)
        let ring = null
        for (let i = 0; i < box.children.length; ++i) {
            if (box.children[i] instanceof QVFocusRing)
                ring = box.children[i]
        }
        verify(ring !== null && ring.visible, "the focus ring shows")
        // A control reached by the keyboard below the fold is scrolled into view.
        window.height = 500
        tryCompare(window.page, "height", 500)
        const last = find(window, "passive-dwell-box")
        last.forceActiveFocus(Qt.TabFocusReason)
        const at = last.mapToItem(window.contentItem, 0, 0)
        verify(at.y >= 0 && at.y + last.height <= window.height, "the last menu in view at " + at.y)
    }

    function test_playerShowsTheSampleCardWithTheFormsSettings() {
        const window = openPage()
        const form = window.page.form
        tryCompare(find(window, "passive-preview-expression"), "text", "食べる")
        compare(find(window, "passive-preview-reading").text, "たべる")
        compare(find(window, "passive-preview-meaning").text, "ăn, dùng bữa")
        compare(find(window, "passive-preview-hanviet").text, "Sino-Vietnamese: THỰC")
        compare(find(window, "passive-preview-example").text, "毎日朝ごはんを食べます。")
        verify(find(window, "passive-next-card").visible)
        verify(!find(window, "passive-preview-quiz").visible)

        press(window, "passive-hanviet-switch")
        verify(!find(window, "passive-preview-hanviet").visible)
        press(window, "passive-examples-switch")
        verify(!find(window, "passive-preview-example").visible)
        press(window, "passive-hanviet-switch")
        press(window, "passive-examples-switch")

        // The quiz takes the place of the meaning and the answer row at once.
        form.quizMode = true
        verify(find(window, "passive-preview-quiz").visible)
        verify(!find(window, "passive-preview-meaning").visible)
        verify(!find(window, "passive-next-card").visible)
        compare(form.preview.quizOptions.length, 4)
        form.quizChoices = 3
        compare(form.preview.quizOptions.length, 3)
        form.quizMode = false
        compare(form.preview.quizOptions.length, 0)
        verify(find(window, "passive-next-card").visible)

        press(window, "passive-next-card")
        compare(find(window, "passive-preview-expression").text, "桜")
    }

    function test_quizColoursAfterAPick_data() {
        return [{ tag: "right", right: true }, { tag: "wrong", right: false }]
    }

    function test_quizColoursAfterAPick(data) {
        const window = openPage()
        const preview = window.page.form.preview
        window.page.form.quizMode = true
        tryCompare(find(window, "passive-preview-quiz"), "visible", true)
        let picked = -1
        let right = -1
        for (let i = 0; i < preview.quizOptions.length; ++i) {
            if (preview.isRightChoice(i))
                right = i
            else if (picked < 0)
                picked = i
        }
        if (data.right)
            picked = right
        const choice = find(window, "passive-preview-choice-" + picked)
        compare(choice.tint, QVColor.action)
        press(window, "passive-preview-choice-" + picked)
        compare(preview.quizPicked, picked)
        compare(find(window, "passive-preview-choice-" + right).tint, QVColor.matcha)
        if (!data.right)
            compare(choice.tint, QVColor.sakura)
        const other = (picked + 1) % preview.quizOptions.length === right ? (picked + 2) % preview.quizOptions.length
                                                                          : (picked + 1) % preview.quizOptions.length
        press(window, "passive-preview-choice-" + other)
        compare(preview.quizPicked, picked, "a second pick changes nothing")
        compare(find(window, "passive-preview-choice-" + other).tint, QVColor.action)
    }

    // The stock controls paint with the tokens in both schemes: their fills
    // are the surface's, their texts the ink's, never a light default.
    function test_controlsFollowTheScheme_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }

    function test_controlsFollowTheScheme(data) {
        const window = openPage()
        window.page.form.cardsEnabled = false
        QVColor.dark = data.dark
        const stepper = find(window, "passive-cap-stepper")
        const box = find(window, "passive-pace-box")
        const off = find(window, "passive-enabled-switch")
        const on = find(window, "passive-images-switch")
        verify(Contrast.near(stepper.background.color, QVColor.surface), "the stepper's field")
        verify(Contrast.near(stepper.up.indicator.color, QVColor.surface), "the stepper's buttons")
        verify(Contrast.ratio(stepper.contentItem.color, QVColor.surface) >= 4.5, "the stepper's value")
        verify(Contrast.near(box.background.color, QVColor.surface), "the menu's field")
        verify(Contrast.ratio(box.contentItem.color, QVColor.surface) >= 4.5, "the menu's text")
        verify(Contrast.near(on.indicator.color, QVColor.accent), "a switch that is on")
        verify(Contrast.near(off.indicator.color, QVColor.rowPressed), "a switch that is off")
        verify(Contrast.near(off.indicator.children[0].color, QVColor.canvas), "the switch's knob")
        QVColor.dark = false
        window.page.form.cardsEnabled = true
    }

    function test_screenshots() {
        const window = openPage()
        window.page.form.quizMode = true
        window.page.form.dwellIndex = 3
        for (const theme of ["light", "dark"]) {
            QVColor.dark = theme === "dark"
            waitForRendering(window.contentItem)
            let saved = false
            window.page.grabToImage(result => {
                saved = result.saveToFile(fakeService.artifactPath("passive-settings-" + theme + ".png"))
            })
            tryVerify(() => saved)
        }
        QVColor.dark = false
    }
}
