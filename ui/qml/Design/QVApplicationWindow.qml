import QtQuick
import QtQuick.Controls

// A window whose stock controls (switches, menus, steppers, lists, scroll
// bars) paint with the design's colours in both schemes: every palette role
// they use is a token. A list's highlighted row is `light` (pressed:
// `midlight`) under `highlightedText`. A control that Tab or Shift+Tab
// reaches is scrolled into view.
ApplicationWindow {
    id: root

    // Qt's own file and folder dialogs (where the desktop offers none) draw
    // their path bar on a plain rectangle that no palette role colours (white
    // in either scheme), and its separators in `button`: the bar takes the
    // fill of a text field (`base`) and its edge (`mid`) for its border and
    // separators, so the folder names (`windowText`) read as the file-name
    // field's text does. `item` is anything on the overlay: only such a
    // dialog's popup holds the bar, in its header.
    function themePathBar(item: var) {
        const bars = item.header?.contentItem?.children ?? []
        for (let i = 0; i < bars.length; ++i) {
            const bar = bars[i]
            if (bar.upButton === undefined || bar.separatorDelegate === undefined || !bar.background)
                continue
            bar.palette.button = Qt.binding(() => root.palette.mid)
            bar.background.color = Qt.binding(() => root.palette.base)
            bar.background.border.color = Qt.binding(() => root.palette.mid)
        }
    }

    color: QVColor.canvas
    onActiveFocusItemChanged: QVScroll.revealTabbed(activeFocusItem)

    palette.window: QVColor.canvas
    palette.windowText: QVColor.ink
    palette.base: QVColor.surface
    palette.alternateBase: QVColor.canvas
    palette.text: QVColor.ink
    palette.placeholderText: QVColor.inkSubtle
    palette.button: QVColor.surface
    palette.buttonText: QVColor.ink
    palette.brightText: QVColor.accentInk
    palette.highlight: QVColor.accent
    palette.highlightedText: QVColor.ink
    palette.light: QVColor.rowHighlight
    palette.midlight: QVColor.rowPressed
    palette.mid: QVColor.controlFill
    palette.dark: QVColor.inkSubtle
    palette.shadow: QVColor.controlShadow
    palette.toolTipBase: QVColor.surface
    palette.toolTipText: QVColor.ink
    palette.link: QVColor.action
    palette.linkVisited: QVColor.action

    // A dialog's popup enters the overlay as it opens.
    Connections {
        target: root.Overlay.overlay

        function onChildrenChanged() {
            const items = root.Overlay.overlay.children
            for (let i = 0; i < items.length; ++i)
                root.themePathBar(items[i])
        }
    }
}
