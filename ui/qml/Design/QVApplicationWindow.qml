import QtQuick
import QtQuick.Controls

// A window whose stock controls (switches, menus, steppers, lists, scroll
// bars) paint with the design's colours in both schemes: every palette role
// they use is a token. A list's highlighted row is `light` (pressed:
// `midlight`) under `highlightedText`. A control that Tab or Shift+Tab
// reaches is scrolled into view.
ApplicationWindow {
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
}
