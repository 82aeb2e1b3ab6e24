import QtQuick
import Tanviro

// The "Navigate" shortcuts of one window (Ctrl stands for Command): each
// writes the window's selection directly.
Item {
    id: root

    required property WindowNavigator navigator

    readonly property var items: [
        ["Ctrl+1", "study"], ["Ctrl+2", "skim"], ["Ctrl+3", "course"], ["Ctrl+4", "dictionary"],
        ["Ctrl+5", "saved"], ["Ctrl+6", "exam"], ["Ctrl+7", "progress"], ["Ctrl+8", "writer"],
        ["Ctrl+9", "pronunciation"], ["Ctrl+0", "worksheet"], ["Ctrl+Shift+G", "games"], ["Ctrl+,", "settings"]
    ]

    Repeater {
        model: root.items

        Item {
            id: entry

            required property var modelData

            Shortcut {
                sequence: entry.modelData[0]
                context: Qt.WindowShortcut
                onActivated: root.navigator.select(entry.modelData[1])
            }
        }
    }
}
