pragma ComponentBehavior: Bound

import QtQuick
import Tanviro

// The shortcuts of one window (Ctrl stands for Command): the "Navigate"
// entries, each writing the window's selection directly, and Quit, which asks
// for the quit. The window's menus show the same entries with their keys.
Item {
    id: root

    required property WindowNavigator navigator
    readonly property string quitKeys: "Ctrl+Q"

    // Quit was pressed.
    signal quitRequested

    readonly property var items: [
        { keys: "Ctrl+1", section: "study", title: qsTr("Study") },
        { keys: "Ctrl+2", section: "skim", title: qsTr("Rapid review") },
        { keys: "Ctrl+3", section: "course", title: qsTr("Roadmap") },
        { keys: "Ctrl+4", section: "dictionary", title: qsTr("Dictionary") },
        { keys: "Ctrl+5", section: "saved", title: qsTr("Saved") },
        { keys: "Ctrl+6", section: "exam", title: qsTr("Exams") },
        { keys: "Ctrl+7", section: "progress", title: qsTr("Progress") },
        { keys: "Ctrl+8", section: "writer", title: qsTr("Writing") },
        { keys: "Ctrl+9", section: "pronunciation", title: qsTr("Pronunciation") },
        { keys: "Ctrl+0", section: "worksheet", title: qsTr("Worksheet") },
        { keys: "Ctrl+Shift+G", section: "games", title: qsTr("Games") },
        { keys: "Ctrl+,", section: "settings", title: qsTr("Settings"), separated: true }
    ]

    Shortcut {
        sequence: root.quitKeys
        context: Qt.WindowShortcut
        onActivated: root.quitRequested()
    }

    Repeater {
        model: root.items

        Item {
            id: entry

            required property var modelData

            Shortcut {
                sequence: entry.modelData.keys
                context: Qt.WindowShortcut
                onActivated: root.navigator.select(entry.modelData.section)
            }
        }
    }
}
