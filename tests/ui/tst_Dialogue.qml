import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle
import "tabwalk.js" as TabWalk

// The dialogue page over the real list model and the loopback fake service:
// the rows under their category headers, the turns on alternating sides with
// their readings, the speaker buttons and their filled symbol, the cards
// under the turns, a new conversation that starts afresh, and the speech
// stopped when the page goes.
TestCase {
    id: testCase

    name: "Dialogue"
    when: windowShown

    readonly property string conversationsPath: "/api/v1/conversations"

    Component {
        id: pageWindow

        Window {
            property alias page: page

            width: 1100
            height: 760
            visible: true

            DialoguePage {
                id: page

                anchors.fill: parent
            }
        }
    }

    function turn(speaker, text, reading) {
        const value = { speaker: speaker, text_ja: text, text_vi: "Dịch " + text }
        if (reading !== undefined)
            value.reading = reading
        return value
    }

    function conversation(id, category, turns, points, tip) {
        const value = { id: id, level: "N5", category_name: category, title: "Hội thoại " + id,
                        situation_vi: "Tình huống " + id, turns: turns, key_points_vi: points }
        if (tip !== undefined)
            value.cultural_tips_vi = tip
        return value
    }

    function serve(list) {
        fakeService.answerJson("GET", conversationsPath, JSON.stringify(list))
    }

    function init() {
        QVMotion.reduceMotion = true
        QVColor.dark = false
        AppModel.selectedLevel = "N5"
        serve([conversation("c1", "Chào hỏi", [turn("佐藤", "はじめまして。", "はじめまして。"),
                                                turn("アン", "アンです。", ""),
                                                turn("佐藤", "よろしく。")],
                            ["こちらこそ"], "Cúi chào."),
               conversation("c2", "Mua sắm", [turn("店員", "いらっしゃいませ。")], [], ""),
               conversation("c3", "Chào hỏi", [], [])])
        fakeService.clear()
        study.clearSpeech()
    }

    function openPage() {
        const window = createTemporaryObject(pageWindow, testCase)
        verify(window !== null)
        tryVerify(() => !window.page.conversations.loading)
        tryVerify(() => findChild(window.page, "kaiwa-row-2") !== null)
        tryVerify(() => findChild(window.page, "conversationPane") !== null)
        waitForRendering(window.page)
        return window
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, name)
        return found
    }

    function test_rowsUnderTheirCategories() {
        const page = openPage().page
        compare(fakeService.queries(conversationsPath), ["limit=20&level=N5"])
        compare(item(page, "countBadgeText").text, "3 dialogues")
        // The two greetings together under one header, then the shopping one.
        compare(item(page, "kaiwa-row-group-0").text, "CHÀO HỎI")
        compare(item(page, "kaiwa-row-group-1").text, "MUA SẮM")
        compare(item(page, "kaiwa-row-1").itemId, "c3")
        compare(item(page, "kaiwa-row-2").itemId, "c2")
        verify(item(page, "kaiwa-row-0").marked)
        compare(item(page, "kaiwaTitle").text, "Hội thoại c1")
        // A click shows its conversation, marked.
        Settle.click(testCase, item(page, "kaiwa-row-2"))
        tryCompare(page.conversations, "shownId", "c2")
        tryCompare(item(page, "kaiwaTitle"), "text", "Hội thoại c2")
        verify(item(page, "kaiwa-row-2").marked)
        verify(!item(page, "kaiwa-row-0").marked)
    }

    function test_turnsAlternateSidesAndShowTheirReadings() {
        const page = openPage().page
        for (let i = 0; i < 3; ++i) {
            const turnRow = item(page, "kaiwa-turn-" + i)
            const bubble = item(turnRow, "turnBubble")
            const button = item(page, "kaiwa-tts-" + i)
            const left = bubble.mapToItem(turnRow, 0, 0).x
            const buttonRight = button.mapToItem(turnRow, button.width, 0).x
            compare(button.mapToItem(turnRow, 0, 0).x, left + bubble.width + 8, "the speaker stands right beside its bubble")
            if (i % 2 === 0) {
                compare(left, 0, "turn " + i + " on the left")
                verify(turnRow.width - buttonRight >= 40)
            } else {
                compare(buttonRight, turnRow.width, "turn " + i + " on the right")
                verify(left >= 40)
            }
        }
        verify(item(item(page, "kaiwa-turn-0"), "turnReading").visible)
        verify(!item(item(page, "kaiwa-turn-1"), "turnReading").visible, "an empty reading: no line")
        verify(!item(item(page, "kaiwa-turn-2"), "turnReading").visible, "no reading: no line")
        verify(item(page, "kaiwaKeyPoints").visible)
        verify(item(page, "kaiwaCulturalNote").visible)
        // An empty note and no points leave both cards out.
        page.conversations.select("c2")
        tryCompare(item(page, "kaiwaTitle"), "text", "Hội thoại c2")
        verify(!item(page, "kaiwaKeyPoints").visible)
        verify(!item(page, "kaiwaCulturalNote").visible)
        // No turns: the header card, then nothing.
        page.conversations.select("c3")
        tryCompare(item(page, "kaiwaTitle"), "text", "Hội thoại c3")
        compare(findChild(page, "kaiwa-turn-0"), null)
        verify(item(page, "kaiwaHeader").visible)
    }

    function test_theFilledSpeakerFollowsThePressedTurn() {
        const page = openPage().page
        for (let i = 0; i < 3; ++i)
            compare(item(page, "kaiwa-tts-" + i).symbol, "speaker.wave.2")
        Settle.click(testCase, item(page, "kaiwa-tts-0"))
        compare(study.singles, ["はじめまして。"])
        compare(item(page, "kaiwa-tts-0").symbol, "speaker.wave.2.fill")
        Settle.click(testCase, item(page, "kaiwa-tts-2"))
        Settle.click(testCase, item(page, "kaiwa-tts-2"))
        compare(study.singles, ["はじめまして。", "よろしく。", "よろしく。"], "the same turn again from its start")
        compare(item(page, "kaiwa-tts-0").symbol, "speaker.wave.2")
        compare(item(page, "kaiwa-tts-2").symbol, "speaker.wave.2.fill")
        // Another conversation stops the speech and starts with no filled speaker.
        const stops = study.stops
        Settle.click(testCase, item(page, "kaiwa-row-1"))
        tryCompare(page.conversations, "shownId", "c3")
        verify(study.stops > stops)
        Settle.click(testCase, item(page, "kaiwa-row-0"))
        tryCompare(page.conversations, "shownId", "c1")
        tryVerify(() => findChild(page, "kaiwa-tts-2") !== null)
        compare(item(page, "kaiwa-tts-2").symbol, "speaker.wave.2")
    }

    function test_emptyListsAndAFailedLoad_data() {
        return [
            { tag: "both requests empty", status: 200, body: "[]", failure: false },
            { tag: "the request fails", status: 500, body: "{\"detail\":\"down\"}", failure: true },
        ]
    }

    function test_emptyListsAndAFailedLoad(data) {
        fakeService.answerJson("GET", conversationsPath, data.body, data.status)
        const page = openEmptyPage()
        compare(item(page, "countBadgeText").text, "0 dialogues")
        verify(!item(page, "listColumnEmpty").visible, "the list stays simply empty")
        verify(item(page, "dialogueNoConversation").visible)
        compare(item(page, "listColumnFailure").visible, data.failure)
        if (data.failure) {
            serve([conversation("c9", "X", [], [])])
            Settle.click(testCase, item(page, "listColumnRetry"))
            tryCompare(page.conversations, "shownId", "c9")
            verify(!item(page, "listColumnFailure").visible)
        } else {
            compare(fakeService.queries(conversationsPath), ["limit=20&level=N5", "limit=20"])
        }
    }

    function openEmptyPage() {
        const window = createTemporaryObject(pageWindow, testCase)
        verify(window !== null)
        tryVerify(() => !window.page.conversations.loading)
        waitForRendering(window.page)
        return window.page
    }

    function test_tabReachesEveryRowAndSpeaker() {
        const window = openPage()
        const names = TabWalk.reached(testCase, window, item(window.page, "kaiwa-row-0"), 30)
        for (const name of ["kaiwa-row-1", "kaiwa-row-2", "kaiwa-tts-0", "kaiwa-tts-1", "kaiwa-tts-2"])
            verify(names.indexOf(name) >= 0, name + " in " + names)
    }

    function test_leavingStopsSpeech() {
        const window = openPage()
        const stops = study.stops
        window.destroy()
        tryVerify(() => study.stops > stops)
    }

    function test_screenshot() {
        const window = openPage()
        Settle.click(testCase, item(window.page, "kaiwa-tts-1"))
        for (const theme of ["light", "dark"]) {
            QVColor.dark = theme === "dark"
            waitForRendering(window.contentItem)
            grabImage(window.contentItem).save(fakeService.artifactPath("dialogue-" + theme + ".png"))
        }
    }
}
