import QtQuick
import Qt.labs.platform as Platform
import Tanviro

// The tray icon and its menu: "Open Tanviro", "Show card now", the one-hour
// pause of passive cards and "Quit", which asks the quit control as the
// window's "Quit" does. Where the desktop has no tray, the icon is not
// `available` and closing the last window ends the application.
Platform.SystemTrayIcon {
    id: root

    required property PassivePanelController passive

    // "Open Tanviro": the application brings its last active window forward
    // or opens a new one.
    signal openRequested

    visible: available
    tooltip: "Tanviro"
    icon.source: "qrc:/qt/qml/Tanviro/Design/icons/character.book.closed.svg"
    icon.mask: true

    menu: Platform.Menu {
        Platform.MenuItem {
            objectName: "trayOpen"
            text: qsTr("Open Tanviro")
            onTriggered: root.openRequested()
        }
        Platform.MenuSeparator {}
        Platform.MenuItem {
            objectName: "trayShowCard"
            text: qsTr("Show card now")
            onTriggered: root.passive.showNow()
        }
        Platform.MenuItem {
            objectName: "trayPause"
            text: root.passive.isPaused ? qsTr("Resume passive learning") : qsTr("Pause for 1 hour")
            onTriggered: root.passive.toggleSnooze()
        }
        Platform.MenuSeparator {}
        Platform.MenuItem {
            objectName: "trayQuit"
            text: qsTr("Quit")
            onTriggered: QuitControl.requestQuit()
        }
    }
}
