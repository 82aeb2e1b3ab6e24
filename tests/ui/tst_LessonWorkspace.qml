import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "picture.js" as Picture

// The lesson workspace pushed onto a stack, over the real model and the
// loopback fake service: its three states, the review banner, the links,
// the tab chips, the word rows (compact lines, speech, opening, stepping,
// centring) and the lesson's study session beside the window's own.
TestCase {
    id: testCase

    name: "LessonWorkspace"
    when: windowShown

    readonly property string lessonPath: "/api/v1/courses/jlpt-n5/lessons/12"

    Component {
        id: windowComponent

        Window {
            readonly property alias stack: stack
            // The window's own session, which the lesson's must leave alone.
            readonly property StudySessionHost windowHost: StudySessionHost {}

            width: 900
            height: 720
            visible: true

            StackView {
                id: stack

                objectName: "detailStack"
                anchors.fill: parent
            }
        }
    }

    Component {
        id: workspaceComponent

        LessonWorkspacePage {}
    }

    function initTestCase() {
        QVMotion.reduceMotion = true
        AppModel.selectedLevel = "N5"
    }

    // Lesson 12 with `words` words ("語12nn"), changed by `edit` when given.
    function lesson(words, edit) {
        const value = JSON.parse(study.lessonJson(12, words))
        if (edit)
            edit(value)
        return JSON.stringify(value)
    }

    function serve(json, patterns) {
        fakeService.answerJson("GET", lessonPath, json)
        fakeService.answerJson("GET", "/api/v1/patterns", patterns ?? "[]")
    }

    function open() {
        study.clearSpeech()
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        window.stack.push(workspaceComponent, { level: "N5", lessonNo: 12 })
        const page = window.stack.currentItem
        tryVerify(() => !window.stack.busy)
        return { window: window, page: page, ws: page.workspace }
    }

    function loaded() {
        const s = open()
        tryCompare(s.ws, "loaded", true)
        return s
    }

    function item(parent, name) {
        tryVerify(() => findChild(parent, name) !== null, 3000, "found " + name)
        return findChild(parent, name)
    }

    function test_loadingLoadedAndFailed() {
        fakeService.hold("GET", lessonPath, lesson(2))
        fakeService.answerJson("GET", "/api/v1/patterns", "[]")
        const s = open()
        compare(item(s.page, "workspaceTitle").text, "Lesson 12 · N5")
        verify(item(s.page, "workspaceLoading").visible)
        verify(!item(s.page, "workspaceFailed").visible)
        tryVerify(() => fakeService.heldCount() > 0)
        verify(fakeService.releaseNext())
        tryCompare(s.ws, "loaded", true)
        verify(!item(s.page, "workspaceLoading").visible)
        verify(item(s.page, "lessonTabs").visible)
        verify(!item(s.page, "reviewBanner").visible)

        fakeService.answerJson("GET", lessonPath, "down", 500)
        const f = open()
        tryCompare(f.ws, "loading", false)
        const failed = item(f.page, "workspaceFailed")
        verify(failed.visible)
        compare(item(failed, "emptyStateTitle").text, "Couldn't load lesson 12")
        compare(item(failed, "emptyStateText").text, "Check your connection and try again.")
        verify(!item(failed, "emptyStateAction").visible, "no retry")
        compare(item(f.page, "workspaceTitle").text, "Lesson 12 · N5")
        verify(!item(f.page, "lessonTabs").visible)
    }

    function test_bannerLinksAndAnEmptyDeck() {
        serve(lesson(2, l => l.is_review_block = true))
        const s = loaded()
        verify(item(s.page, "reviewBanner").visible)
        const study12 = item(s.page, "lesson-study-12")
        tryVerify(() => study12.visible, 3000, "the links once the deck is built")
        compare(study12.text, "Continue lesson 12")
        verify(item(s.page, "lesson-focus-12").visible)

        mouseClick(item(s.page, "lesson-focus-12"))
        tryVerify(() => !s.window.stack.busy && s.window.stack.currentItem.objectName === "lessonFocusPage")
        compare(s.window.stack.currentItem.title, "Lesson 12 · N5")
        compare(s.window.stack.currentItem.deck.count, 2)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !s.window.stack.busy && s.window.stack.currentItem === s.page)

        // A quiz-only lesson has no deck: its tab shows, its links do not.
        serve(lesson(0, l => l.quiz = [{ q: "?", options: ["a", "b"], correct: 0, explain: "" }]))
        const q = loaded()
        compare(q.ws.tabs.length, 1)
        compare(q.ws.tabs[0].title, "Quiz")
        wait(50)
        verify(!item(q.page, "lessonActions").visible)
    }

    function test_chipsByKeys() {
        serve(lesson(3, l => l.grammar = [{ id: "g1", pattern: "〜です", meaning: "là", usage: "", formula: "",
                                             examples: [] }]),
              JSON.stringify([{ id: 1, level: "N5", category: "", pattern_name: "P", formula_structure: "",
                                sentence_ja: "文。", sentence_vi: "" }]))
        const s = loaded()
        compare(s.ws.tabs.map(t => t.title), ["Vocabulary", "Grammar", "Sentence patterns"])
        compare(s.ws.tabs[0].label, "Vocabulary, 3 items")
        const vocab = item(s.page, "lessonTab-0")
        const grammar = item(s.page, "lessonTab-1")
        compare(findChild(vocab, "tabBadge").text, "3")
        verify(vocab.selected)
        vocab.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        verify(grammar.activeFocus)
        keyClick(Qt.Key_Space)
        compare(s.ws.currentTab, 1)
        verify(grammar.selected && !vocab.selected)
        compare(s.ws.body, LessonWorkspaceModel.GrammarBody)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Return)
        compare(s.ws.currentTab, 2)
        compare(s.ws.body, LessonWorkspaceModel.PatternsBody)
    }

    function test_compactLines_data() {
        return [
            { tag: "every line", word: { hv: "NGỮ", ex_ja: "語です。", ex_vi: "Là từ.", mnemonic: "**nhớ**" },
              lines: { "vocab-reading": true, "vocab-hanviet": true, "vocab-example": true, "vocab-mnemonic": true } },
            { tag: "reading equals expression", word: { reading: "語1201" },
              lines: { "vocab-reading": false } },
            { tag: "an example's translation alone shows no example", word: { ex_ja: "", ex_vi: "Là từ." },
              lines: { "vocab-example": false } },
            { tag: "empty mnemonic and reading", word: { hv: "", mnemonic: "" },
              lines: { "vocab-hanviet": false, "vocab-mnemonic": false, "vocab-picture": false } },
            { tag: "a picture", word: { image_url: "/img/go.png" }, lines: { "vocab-picture": true } },
        ]
    }

    function test_compactLines(data) {
        Picture.serve(fakeService, "/img/go.png")
        serve(lesson(1, l => Object.assign(l.vocab[0], data.word)))
        const s = loaded()
        const row = item(s.page, "vocab-row-1201")
        for (const name in data.lines)
            compare(findChild(row, name).visible, data.lines[name], name)
        compare(findChild(row, "vocab-expression").text, "語1201")
        if (data.word.hv)
            compare(findChild(row, "vocab-hanviet").text, "Sino-Vietnamese: " + data.word.hv)
    }

    function test_listenSpeaksTheExpressionAndOpensNothing() {
        serve(lesson(2))
        const s = loaded()
        mouseClick(item(s.page, "vocab-listen-1202"))
        compare(study.singles[study.singles.length - 1], "語1202")
        compare(s.ws.expandedVocab, "")
        mouseClick(item(s.page, "vocab-expression"))
        compare(s.ws.expandedVocab, "1201", "the texts open the row")
    }

    function test_openStepCollapseAndCentre() {
        serve(lesson(12))
        const s = loaded()
        tryVerify(() => item(s.page, "lessonActions").visible, 3000, "the body in its final place")
        const body = s.page.body
        const open = item(s.page, "vocab-open-1201")
        open.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        const focus = item(s.page, "vocab-focus-1201")
        verify(item(focus, "vocab-card-1201").revealed)
        compare(item(focus, "vocab-position").text, "1/12")
        verify(!item(focus, "vocab-previous").enabled)

        mouseClick(item(focus, "vocab-next"))
        compare(s.ws.expandedVocab, "1202")
        compare(item(s.page, "vocab-focus-1202").objectName, "vocab-focus-1202")
        compare(findChild(s.page, "vocab-focus-1201"), null)
        s.ws.expand("1206")
        const sixth = item(s.page, "vocab-focus-1206")
        compare(item(sixth, "vocab-position").text, "6/12")
        tryVerify(() => {
            const centre = sixth.mapToItem(body, 0, sixth.height / 2).y
            return Math.abs(centre - body.height / 2) < 2
        }, 3000, "the opened row ends in the centre")

        const y = body.contentY
        mouseClick(item(sixth, "vocab-collapse"))
        compare(s.ws.expandedVocab, "")
        wait(50)
        compare(body.contentY, y, "closing does not scroll")
        s.ws.expand("9999")
        wait(50)
        compare(findChild(s.page, "vocab-focus-9999"), null)
    }

    function test_theLessonsStudySession() {
        serve(lesson(3))
        const s = loaded()
        s.window.windowHost.screen.startDeck("Mine", study.deck(2))
        const own = s.window.windowHost.store
        const link = item(s.page, "lesson-study-12")
        tryVerify(() => link.visible)
        mouseClick(link)
        const stack = s.window.stack
        tryVerify(() => !stack.busy && stack.currentItem.objectName === "lessonStudyPage")
        const page = stack.currentItem
        compare(page.host.screen.title, "Lesson 12 · N5")
        const back = item(page, "lessonStudyBack")
        compare(back.text, "‹ Lesson")
        compare(back.Accessible.name, "Back to the lesson")
        compare(page.host.store.currentItemKey, "vocab:1201")
        keyClick(Qt.Key_Space)
        tryVerify(() => page.host.store.revealed)
        keyClick("3")
        tryCompare(page.host.store, "doneCount", 1)
        tryVerify(() => study.vaultReps("vocab:1201") === 1, 5000, "the grade reached the vault")

        const loads = fakeService.bodies(lessonPath).length
        keyClick(Qt.Key_Escape)
        tryVerify(() => !stack.busy && stack.currentItem === s.page)
        tryVerify(() => fakeService.bodies(lessonPath).length === loads + 1, 3000, "back reloads the lesson")
        tryCompare(s.ws, "loaded", true)
        tryVerify(() => item(s.page, "lesson-study-12").visible)
        mouseClick(item(s.page, "lesson-study-12"))
        tryVerify(() => !stack.busy && stack.currentItem.objectName === "lessonStudyPage")
        compare(stack.currentItem.host.store.currentItemKey, "vocab:1201", "a new session from the first card")
        compare(stack.currentItem.host.store.doneCount, 0)
        compare(own.currentItemKey, "vocab:1", "the window's session is its own")
        compare(own.doneCount, 0)
        compare(s.window.windowHost.screen.title, "Mine")
    }

    // A level chosen while the lesson's session runs replaces it with the
    // level's own session, under the level's title; the page keeps its way
    // back to the lesson.
    function test_aLevelChangeTurnsTheLessonsSessionIntoTheLevels() {
        serve(lesson(3))
        fakeService.answerJson("GET", "/api/v1/kanji/search", "[]")
        fakeService.answerJson("GET", "/api/v1/grammar/search", "[]")
        fakeService.answerWhere("GET", "/api/v1/vocab/search", "level", "N4", study.vocabJson(2, 1291))
        const s = loaded()
        const link = item(s.page, "lesson-study-12")
        tryVerify(() => link.visible)
        mouseClick(link)
        const stack = s.window.stack
        tryVerify(() => !stack.busy && stack.currentItem.objectName === "lessonStudyPage")
        const pushed = stack.currentItem
        const title = item(pushed, "studyTitle")
        compare(title.text, "Lesson 12 · N5")

        AppModel.selectedLevel = "N4"
        tryVerify(() => !pushed.host.screen.followingLevel)
        tryCompare(item(pushed, "studyCounter"), "text", "0/2 cards")
        compare(item(item(pushed, "frontFace"), "expression").text, "語1291")
        compare(title.text, "JLPT N4 • Vocabulary")
        const back = item(pushed, "lessonStudyBack")
        verify(back.visible)
        compare(back.text, "‹ Lesson")

        AppModel.selectedLevel = "N5"
        tryVerify(() => !pushed.host.screen.followingLevel)
        mouseClick(back)
        tryVerify(() => !stack.busy && stack.currentItem === s.page)
    }

    // A review lesson with a word opened, in both themes.
    function test_screenshots() {
        serve(lesson(4, l => {
            l.is_review_block = true
            l.vocab.forEach((w, i) => {
                w.hv = "NGỮ"
                w.ex_ja = "これは" + w.expr + "です。"
                w.ex_vi = "Đây là " + w.meaning + "."
                w.mnemonic = i === 0 ? "Nhớ: **ngữ** là *lời*" : ""
            })
            l.quiz = [{ q: "?", options: ["a", "b"], correct: 0, explain: "" }]
        }))
        const s = loaded()
        tryVerify(() => item(s.page, "lessonActions").visible)
        s.ws.expand("1202")
        item(s.page, "vocab-focus-1202")
        const shoot = theme => {
            QVColor.dark = theme === "dark"
            wait(100)
            waitForRendering(s.page)
            grabImage(s.page).save(fakeService.artifactPath("lesson-workspace-" + theme + ".png"))
        }
        shoot("light")
        shoot("dark")
        QVColor.dark = false
    }

    // All six tabs in the pane of the smallest window: the strip hides the
    // last, and a mouse wheel turned over it (vertically, as a wheel turns)
    // brings it into view.
    function test_aVerticalWheelMovesTheTabsSideways() {
        serve(lesson(2, l => {
            l.kanji = [{ ch: "日", hv: "nhật", on: "ニチ", kun: "ひ", strokes: 4, radical: "日", meaning: "mặt trời",
                         mnemonic: "" }]
            l.grammar = [{ id: "g1", pattern: "〜です", meaning: "là", usage: "", formula: "", examples: [] }]
            l.reading = { title: "T", passage_ja: "はじめまして。", passage_vi: "V", audio_text: "" }
            l.quiz = [{ q: "?", options: ["a", "b"], correct: 0, explain: "" }]
        }), JSON.stringify([{ id: 1, level: "N5", category: "", pattern_name: "P", formula_structure: "",
                              sentence_ja: "文。", sentence_vi: "" }]))
        const s = loaded()
        s.window.width = 484
        const strip = item(s.page, "lessonTabs")
        compare(s.ws.tabs.length, 6)
        const quiz = item(s.page, "lessonTab-5")
        const shown = () => {
            const r = quiz.mapToItem(strip, 0, 0, quiz.width, quiz.height)
            return r.x >= 0 && r.x + r.width <= strip.width
        }
        tryVerify(() => strip.width === 484)
        verify(!shown(), "the last tab lies past the edge")
        for (let turn = 0; turn < 20 && !shown(); ++turn)
            mouseWheel(strip, strip.width / 2, strip.height / 2, 0, -120)
        verify(shown(), "the wheel brought the last tab into view")
        for (let turn = 0; turn < 20; ++turn)
            mouseWheel(strip, strip.width / 2, strip.height / 2, 0, 120)
        compare(strip.contentX, strip.originX - strip.leftMargin, "and back to the first")
    }
}
