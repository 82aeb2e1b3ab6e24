import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design
import "settle.js" as Settle
import Tanviro.Testing

// The Progress dashboard's friends card signed in, over the loopback fake
// service: the friend code beside the title, the leaderboard with its
// challenge buttons, the challenges with their answers, and a challenge's
// button held while its request runs.
TestCase {
    id: testCase

    name: "StatsSocial"
    when: windowShown

    Component {
        id: mainComponent

        Main {}
    }

    Component {
        id: windowComponent

        Window {
            readonly property alias stack: stack

            width: 1200
            height: 900
            visible: true

            StackView {
                id: stack

                anchors.fill: parent
            }
        }
    }

    Component {
        id: pageComponent

        StatsPage {}
    }

    readonly property string board: JSON.stringify({ entries: [
        { userId: "f1", name: "Lan", cards7d: 42, isSelf: false },
        { userId: "an@example.com", name: "An", cards7d: 30, isSelf: true },
        { userId: "f2", name: "<b>Minh</b>", cards7d: 12, isSelf: false }
    ] })
    readonly property string challengeList: JSON.stringify({ challenges: [
        { id: 4, creatorId: "f1", inviteeId: "an@example.com", opponentName: "Lan", days: 7, status: "pending",
          myScore: 0, theirScore: 3, direction: "incoming" },
        { id: 5, creatorId: "an@example.com", inviteeId: "f2", opponentName: "Minh", days: 7, status: "pending",
          myScore: 2, theirScore: 0, direction: "outgoing" }
    ] })

    function initTestCase() {
        if (AppModel.isLoggedIn)
            return
        fakeService.answerJson("POST", "/api/v1/auth/login", JSON.stringify({
            id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
            session_token: "tok-1", email_verified: true
        }))
        const window = createTemporaryObject(mainComponent, testCase)
        const form = findChild(window.contentItem, "authPage").form
        form.email = "an@example.com"
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        window.destroy()
    }

    // The dashboard's overview, its figures loaded.
    function showOverview() {
        QVMotion.reduceMotion = true
        fakeService.answerJson("POST", "/api/v1/stats/daily", JSON.stringify({ success: true }))
        fakeService.answerJson("POST", "/api/v1/friends/invite", JSON.stringify({ code: "ABC123" }))
        fakeService.answerJson("GET", "/api/v1/friends/weekly", board)
        fakeService.answerJson("GET", "/api/v1/challenges", challengeList)
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        const page = window.stack.push(pageComponent)
        tryVerify(() => !window.stack.busy && !page.stats.loading)
        return page
    }

    // The Friends page.
    function show() {
        const page = showOverview()
        page.stats.selectSkill("social")
        const social = findChild(page, "socialCard")
        verify(social !== null)
        tryCompare(findChild(social, "leaderboard"), "count", 3)
        return { page: page, social: social }
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found !== null, "found " + name)
        return found
    }

    function cleanup() {
        fakeService.clear()
    }

    function test_theBoardChallengesFriendsOnlyAndShowsNamesAsTyped() {
        const shown = show()
        compare(item(shown.social, "friendCode").text, "Friend code: ABC123")
        verify(item(item(shown.social, "leader-f1"), "challenge").visible)
        verify(!item(item(shown.social, "leader-an@example.com"), "challenge").visible, "not oneself")
        const minh = item(shown.social, "leader-f2")
        compare(item(minh, "leaderName").text, "<b>Minh</b>")
        compare(item(minh, "leaderName").textFormat, Text.PlainText)
        compare(item(item(shown.page, "category-social"), "categoryValue").text, "3 people")
        for (const theme of ["dark", "light"]) {
            QVColor.dark = theme === "dark"
            waitForRendering(shown.page)
            grabImage(shown.page).save(fakeService.artifactPath("progress-social-" + theme + ".png"))
        }
    }

    function test_onlyTheIncomingPendingChallengeIsAnswered() {
        const shown = show()
        const incoming = item(shown.social, "challenge-4")
        const outgoing = item(shown.social, "challenge-5")
        verify(item(incoming, "recognize").visible)
        verify(item(incoming, "decline").visible)
        verify(!item(outgoing, "recognize").visible)
        verify(!item(outgoing, "decline").visible)
        compare(item(outgoing, "challengeScore").text, "Score: You 2 — 0 Minh • pending")
        fakeService.answerJson("POST", "/api/v1/challenges/respond", JSON.stringify({ success: true }))
        Settle.click(testCase, item(incoming, "recognize"))
        tryVerify(() => fakeService.bodies("/api/v1/challenges/respond").length === 1)
        const sent = JSON.parse(fakeService.bodies("/api/v1/challenges/respond")[0])
        compare(sent.challengeId, 4)
        compare(sent.accept, true)
    }

    function test_aChallengeButtonWaitsForItsRequest() {
        const shown = show()
        fakeService.hold("POST", "/api/v1/challenges", JSON.stringify({ success: true }))
        const button = item(item(shown.social, "leader-f1"), "challenge")
        Settle.click(testCase, button)
        tryVerify(() => fakeService.heldCount() === 1)
        tryVerify(() => !item(item(shown.social, "leader-f1"), "challenge").enabled)
        verify(item(item(shown.social, "leader-f2"), "challenge").enabled, "another friend's button stays")
        mouseClick(item(item(shown.social, "leader-f1"), "challenge"))
        verify(fakeService.releaseNext())
        tryCompare(item(shown.social, "socialMessage"), "text", "7-day challenge sent to Lan!")
        tryVerify(() => item(item(shown.social, "leader-f1"), "challenge").enabled)
        const posted = fakeService.bodies("/api/v1/challenges").filter(body => body.length > 0)
        compare(posted.length, 1)
        compare(JSON.parse(posted[0]).friendId, "f1")
    }

    // A message of the card ("Friend code not found.") stands whole, drawn
    // inside the card and broken only between words, on the overview and on
    // the Friends page: in the smallest window with the sidebar at its
    // widest (under the code field), and at the default size (beside it).
    function test_theMessageStandsWhole_data() {
        const rows = []
        for (const size of [{ width: 1020, height: 600, sidebar: 270 }, { width: 1180, height: 680, sidebar: 235 }]) {
            rows.push({ tag: "overview " + size.width, size: size, skill: "", slot: "overviewSocial" })
            rows.push({ tag: "Friends page " + size.width, size: size, skill: "social", slot: "socialCardSlot" })
        }
        return rows
    }

    function test_theMessageStandsWhole(data) {
        QVMotion.reduceMotion = true
        fakeService.answerJson("POST", "/api/v1/stats/daily", JSON.stringify({ success: true }))
        fakeService.answerJson("POST", "/api/v1/friends/invite", JSON.stringify({ code: "ABC123" }))
        fakeService.answerJson("GET", "/api/v1/friends/weekly", board)
        fakeService.answerJson("GET", "/api/v1/challenges", challengeList)
        fakeService.answerJson("POST", "/api/v1/friends/accept", JSON.stringify({ success: false }))
        const window = createTemporaryObject(mainComponent, testCase)
        window.width = data.size.width
        window.height = data.size.height + window.menuBar.implicitHeight
        tryVerify(() => window.contentItem.width === data.size.width && window.contentItem.height === data.size.height)
        const sidebar = item(window.contentItem, "sidebarColumn")
        sidebar.SplitView.preferredWidth = data.size.sidebar
        tryCompare(sidebar, "width", data.size.sidebar)
        window.navigator.select("progress")
        const page = item(window.contentItem, "page-progress")
        tryVerify(() => !page.stats.loading)
        page.stats.selectSkill(data.skill)
        const social = item(page, data.slot).item
        verify(social !== null)
        page.stats.friends.friendCodeInput = "ABC12X"
        page.stats.friends.addFriend()
        const message = item(social, "socialMessage")
        tryCompare(message, "text", "Friend code not found.")
        verify(Frames.next(social))

        verify(!message.truncated, "not cut short")
        const box = message.mapToItem(social, 0, 0, message.width, message.height)
        verify(box.x >= 16 && box.x + message.contentWidth <= social.width - 16,
               "drawn inside the card, from " + box.x + " to " + (box.x + message.contentWidth))
        verify(message.contentHeight <= message.height + 1, "every line shown")
        const field = item(social, "friendCodeInput")
        const under = message.mapToItem(field, 0, 0).y >= field.height
        compare(under, data.size.width === 1020, "under the code field")
        const broken = layoutProbe.inspectWhole(window, { textsWhole: true, words: true })
            .filter(f => f.name === "socialMessage")
        compare(broken.map(f => f.rule + ": " + f.figure), [])
    }

    // Where the card leaves the badge room beside the title, the badge
    // stands on the title's row at the card's trailing edge in the first
    // frame that draws the card: the Friends page's card and the
    // overview's, each made afresh with the friend code known.
    function test_theFriendCodeStandsBesideTheTitleFromTheFirstFrame_data() {
        return [
            { tag: "Friends page", skill: "social", slot: "socialCardSlot" },
            { tag: "overview", skill: "", slot: "overviewSocial" }
        ]
    }

    function test_theFriendCodeStandsBesideTheTitleFromTheFirstFrame(data) {
        const page = showOverview()
        page.stats.selectSkill(data.skill === "social" ? "" : "social")
        Frames.next(page)
        page.stats.selectSkill(data.skill)
        const social = item(page, data.slot).item
        verify(social !== null)
        verify(Frames.next(page))
        const badge = item(social, "friendCode")
        const title = item(social, "cardTitle")
        verify(badge.visible)
        compare(title.lineCount, 1)
        const b = badge.mapToItem(social, 0, 0)
        const t = title.mapToItem(social, 0, 0)
        verify(Math.abs(b.y + badge.height / 2 - (t.y + title.height / 2)) <= 1,
               "the badge (at y " + b.y + ") stands on the title's row (at y " + t.y + ")")
        verify(t.x + title.contentWidth <= b.x, "after the title")
        fuzzyCompare(b.x + badge.width, social.width - 16, 1, "at the card's trailing edge")
    }
}
