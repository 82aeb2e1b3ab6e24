import QtQuick
import QtTest
import Tanviro
import Tanviro.Design
import "contrast.js" as Contrast

TestCase {
    id: testCase

    name: "MainWindow"
    when: windowShown

    Component {
        id: mainComponent

        Main {}
    }

    function test_opensWithTitleAndSizes() {
        const window = createTemporaryObject(mainComponent, testCase)
        verify(window !== null, "the main window is created")
        compare(window.title, "Tanviro")
        // The sizes are the content's, below the menu bar.
        const bar = window.menuBar.implicitHeight
        verify(bar > 0)
        compare(window.minimumWidth, 1020)
        compare(window.minimumHeight - bar, 600)
        compare(window.contentItem.width, 1180)
        compare(window.contentItem.height, 680)
        verify(window.visible)
    }

    // The menu bar's "Navigate" menu lists the navigation keys, Settings set
    // apart, and an item chosen with the mouse goes where its keys go.
    function test_navigateMenu() {
        const window = createTemporaryObject(mainComponent, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        const menu = window.menuBar.menuAt(1)
        compare(menu.title, "Navigate")
        const expected = [
            ["Study", "Ctrl+1"], ["Rapid review", "Ctrl+2"], ["Roadmap", "Ctrl+3"], ["Dictionary", "Ctrl+4"],
            ["Saved", "Ctrl+5"], ["Exams", "Ctrl+6"], ["Progress", "Ctrl+7"], ["Writing", "Ctrl+8"],
            ["Pronunciation", "Ctrl+9"], ["Worksheet", "Ctrl+0"], ["Games", "Ctrl+Shift+G"], ["Settings", "Ctrl+,"]
        ]
        compare(menu.count, expected.length)
        for (let i = 0; i < expected.length; ++i) {
            const entry = menu.itemAt(i)
            compare([entry.text, findChild(entry, "keys").text], expected[i])
            compare(entry.separated, i === expected.length - 1, "only Settings is set apart")
        }
        mouseClick(window.menuBar.itemAt(1))
        tryVerify(() => menu.opened)
        mouseClick(menu.itemAt(10))
        compare(window.navigator.selection, "games")
        tryVerify(() => !menu.visible)
        // With the keys: the item the menu's arrows reach goes on Return as on Space.
        mouseClick(window.menuBar.itemAt(1))
        tryVerify(() => menu.opened)
        keyClick(Qt.Key_Down)
        menu.currentIndex = 4
        compare(window.activeFocusItem, menu.itemAt(4))
        keyClick(Qt.Key_Return)
        compare(window.navigator.selection, "saved")
        tryVerify(() => !menu.visible)
    }

    // The window's quit control, as Main asks it: how many quits were asked.
    Component {
        id: quitControlComponent

        QtObject {
            property int asked: 0
            property QtObject askingWindow: null
            property var unsaved: []
            signal askingChanged
            function requestQuit() {
                ++asked
            }
            function tryAgain() {}
            function quitWithoutSaving() {}
            function stay() {
                askingWindow = null
                askingChanged()
            }
        }
    }

    // A "File" menu stands before "Navigate" and holds "Quit" alone, with
    // its keys; "Quit" and Ctrl+Q ask the quit control for the quit as the
    // tray's "Quit" does, and the question it puts opens in the window asked.
    function test_fileMenuQuits() {
        const control = createTemporaryObject(quitControlComponent, testCase)
        const window = createTemporaryObject(mainComponent, testCase, { quitControl: control })
        window.requestActivate()
        tryVerify(() => window.active)
        const bar = window.menuBar
        compare(bar.count, 2)
        const titles = [bar.itemAt(0), bar.itemAt(1)]
        compare(titles.map(t => t.contentItem.text), ["File", "Navigate"])
        verify(titles[0].x + titles[0].width <= titles[1].x, "File is drawn before Navigate")
        const menu = bar.menuAt(0)
        compare(menu.count, 1)
        const quit = menu.itemAt(0)
        compare([quit.text, findChild(quit, "keys").text], ["Quit", "Ctrl+Q"])

        keyClick(Qt.Key_Q, Qt.ControlModifier)
        compare(control.asked, 1, "Ctrl+Q from the page")
        mouseClick(titles[0])
        tryVerify(() => menu.opened)
        verify(quit.contentItem.visible && quit.height > 0, "Quit is drawn in the open menu")
        mouseClick(quit)
        compare(control.asked, 2, "Quit chosen with the mouse")
        tryVerify(() => !menu.visible)

        control.unsaved = ["1 review: No space left on device (~/.local/share/tanviro)"]
        control.askingWindow = window
        control.askingChanged()
        const alert = findChild(window, "unsavedQuitAlert")
        verify(alert !== null)
        tryVerify(() => alert.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !alert.visible)
        // The window goes before the control it reads.
        window.destroy()
        wait(0)
    }

    // The menu bar, its "Navigate" title and the open menu with a row chosen
    // by keys take the scheme the window turns to, as the rest of it does.
    function test_menuBarFollowsTheScheme() {
        AppModel.themePref = "light"
        const window = createTemporaryObject(mainComponent, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        AppModel.themePref = "dark"
        tryCompare(QVColor, "dark", true)
        const bar = window.menuBar
        const same = (a, b) => String(a) === String(b)
        verify(same(bar.background.color, QVColor.canvas))
        verify(same(bar.itemAt(1).contentItem.color, QVColor.ink))
        const shot = grabImage(window.contentItem.parent)
        verify(same(shot.pixel(bar.width / 2, bar.height / 2), QVColor.canvas), "the bar is drawn dark")

        mouseClick(bar.itemAt(1))
        const menu = bar.menuAt(1)
        tryVerify(() => menu.opened)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        const entry = menu.itemAt(menu.currentIndex)
        verify(entry.highlighted)
        verify(same(menu.background.color, QVColor.surface))
        verify(same(entry.palette.light, QVColor.rowHighlight), "the chosen row's fill")
        keyClick(Qt.Key_Escape)
        AppModel.themePref = "light"
        tryCompare(QVColor, "dark", false)
    }

    // The sidebar's edge, dragged by the mouse from either side of its line:
    // past either end the column stops at 270 or 210 px, its line drawn as its
    // last pixel and the detail column beside it, and the keys stay where they
    // were; the width is not kept, a new window opens the column at 235.
    function test_sidebarEdgeDrags() {
        fakeService.answerJson("POST", "/api/v1/auth/login", JSON.stringify({
            id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
            session_token: "tok-1", email_verified: true
        }))
        let window = createTemporaryObject(mainComponent, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        const form = findChild(window.contentItem, "authPage").form
        form.email = "an@example.com"
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        window.width = 1020
        const content = window.contentItem
        tryCompare(content, "width", 1020)
        tryVerify(() => findChild(content, "sidebarColumn") !== null)
        const sidebar = findChild(content, "sidebarColumn")
        const detail = findChild(content, "detailStack")
        const divider = findChild(content, "sidebarDivider")
        compare(divider.Accessible.role, Accessible.Splitter)
        compare(divider.Accessible.name, "Sidebar width")
        const drag = (from, to) => {
            mousePress(content, from, 300)
            mouseMove(content, (from + to) / 2, 300)
            mouseMove(content, to, 300)
            mouseRelease(content, to, 300)
        }
        const line = Contrast.over(QVColor.edge, QVColor.canvas)
        tryVerify(() => window.activeFocusItem !== null && detail.currentItem !== null
                  && QVKeys.within(detail.currentItem, window.activeFocusItem), 5000, "the page has the keys")
        const focused = window.activeFocusItem
        for (const [from, to, width] of [[237, 600, 270], [267, 20, 210], [211, 250, 249]]) {
            drag(from, to)
            compare(window.activeFocusItem, focused, "the page keeps the keys")
            tryCompare(sidebar, "width", width)
            compare(detail.mapToItem(content, 0, 0).x, width)
            compare(detail.width, 1020 - width)
            const shot = grabImage(content)
            verify(Contrast.near(shot.pixel(width - 1, 12), line), "the edge's line at " + (width - 1))
            verify(!Contrast.near(shot.pixel(width - 2, 12), line), "one pixel wide")
        }
        window.destroy()
        window = createTemporaryObject(mainComponent, testCase)
        tryVerify(() => findChild(window.contentItem, "sidebarColumn") !== null)
        tryCompare(findChild(window.contentItem, "sidebarColumn"), "width", 235)
        fakeService.signOut()
        tryVerify(() => !AppModel.isLoggedIn)
    }

    // The question before a quit that would lose changes: it opens in the
    // window asked in only, lists what is not saved, and each way out says
    // what the learner chose ("Try again" has the focus; Escape stays).
    Component {
        id: quitAlertWindow

        Window {
            id: shown

            readonly property UnsavedQuitAlert alert: alert
            property QtObject control: QtObject {
                property QtObject askingWindow: null
                property var unsaved: []
                property string chosen
                signal askingChanged
                function ask(lines) {
                    unsaved = lines
                    askingWindow = shown
                    askingChanged()
                }
                function done(choice) {
                    chosen = choice
                    askingWindow = null
                    askingChanged()
                }
                function tryAgain() { done("try again") }
                function quitWithoutSaving() { done("quit") }
                function stay() { done("stay") }
            }

            width: 600
            height: 400
            visible: true

            // A control of the page behind the question.
            Rectangle {
                objectName: "behind"
                width: 40
                height: 40
                activeFocusOnTab: true
            }
            UnsavedQuitAlert {
                id: alert

                control: shown.control
                window: shown
            }
        }
    }

    function test_unsavedQuitAlert() {
        const window = createTemporaryObject(quitAlertWindow, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        const control = window.control
        verify(!window.alert.visible)
        const lines = ["3 reviews, 1 note: No space left on device (~/.local/share/tanviro)"]
        const cases = [
            [() => mouseClick(findChild(window.alert, "alertCancel")), "try again"],
            [() => keyClick(Qt.Key_Return), "try again"],
            [() => mouseClick(findChild(window.alert, "alertConfirm")), "quit"],
            [() => keyClick(Qt.Key_Escape), "stay"]
        ]
        for (const [choose, chosen] of cases) {
            control.ask(lines)
            tryVerify(() => window.alert.opened)
            compare(findChild(window.alert.contentItem, "unsavedLine").text, "• " + lines[0])
            compare(findChild(window.alert, "alertCancel").text, "Try again")
            compare(findChild(window.alert, "alertConfirm").text, "Quit without saving")
            verify(findChild(window.alert, "alertCancel").activeFocus)
            verify(findChild(window.alert, "alertCancel").visualFocus, "ringed at every showing")
            choose()
            tryCompare(control, "chosen", chosen)
            tryVerify(() => !window.alert.visible)
            control.chosen = ""
        }
    }

    // Asked in a window that is not active yet (one made to ask), the
    // question takes the keys once it is, from the page behind that took them
    // meanwhile; Tab and Shift+Tab stay inside it, and the keys come back to
    // the button that had them whenever the page takes them again.
    function test_unsavedQuitAlertTakesTheKeysOnceItsWindowIsActive() {
        const window = createTemporaryObject(quitAlertWindow, testCase, { visible: false })
        const control = window.control
        control.ask(["1 review: No space left on device (~/.local/share/tanviro)"])
        const behind = findChild(window, "behind")
        const tryAgain = findChild(window.alert, "alertCancel")
        const quit = findChild(window.alert, "alertConfirm")
        window.show()
        tryVerify(() => window.alert.opened)
        behind.forceActiveFocus()
        window.requestActivate()
        tryVerify(() => window.active)
        tryVerify(() => tryAgain.activeFocus && tryAgain.visualFocus, 5000, "\"Try again\" has the keys, ringed")
        for (const [key, modifiers, focused] of [[Qt.Key_Tab, Qt.NoModifier, quit],
                                                 [Qt.Key_Tab, Qt.NoModifier, tryAgain],
                                                 [Qt.Key_Backtab, Qt.ShiftModifier, quit],
                                                 [Qt.Key_Backtab, Qt.ShiftModifier, tryAgain],
                                                 [Qt.Key_Tab, Qt.NoModifier, quit]]) {
            keyClick(key, modifiers)
            verify(focused.activeFocus, "Tab stays inside the question")
        }
        behind.forceActiveFocus()
        tryVerify(() => quit.activeFocus && quit.visualFocus)
        keyClick(Qt.Key_Escape)
        tryCompare(control, "chosen", "stay")
    }
}
