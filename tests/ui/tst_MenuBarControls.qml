import QtQuick
import QtTest
import Tanviro

TestCase {
    id: testCase

    name: "MenuBarControls"
    when: windowShown

    Component {
        id: trayComponent

        MenuBarControls {
            passive: passivePanel
        }
    }

    SignalSpy {
        id: openSpy

        signalName: "openRequested"
    }

    function test_menuItemsInOrder() {
        const tray = createTemporaryObject(trayComponent, testCase)
        const texts = []
        for (let i = 0; i < tray.menu.items.length; ++i) {
            const item = tray.menu.items[i]
            texts.push(item.separator ? "-" : item.text)
            verify(!item.shortcut, "no item has a key")
        }
        compare(texts, ["Open Tanviro", "-", "Show card now", "Pause for 1 hour", "-", "Quit"])
    }

    function test_pauseItemFollowsTheController() {
        const tray = createTemporaryObject(trayComponent, testCase)
        const pause = findChild(tray.menu, "trayPause")
        verify(pause !== null)
        pause.triggered()
        verify(passivePanel.isPaused)
        compare(pause.text, "Resume passive learning")
        pause.triggered()
        verify(!passivePanel.isPaused)
        compare(pause.text, "Pause for 1 hour")
    }

    function test_openAsksTheApplication() {
        const tray = createTemporaryObject(trayComponent, testCase)
        openSpy.target = tray
        openSpy.clear()
        findChild(tray.menu, "trayOpen").triggered()
        compare(openSpy.count, 1)
    }
}
