pragma Singleton
import QtQuick

// The colour tokens. Two-valued tokens follow `dark`, the one flag that the
// main window sets from the theme preference and the desktop's appearance.
QtObject {
    id: root

    property bool dark: false

    readonly property color seal: dark ? Qt.rgba(0.941, 0.502, 0.361, 1) : Qt.rgba(0.878, 0.353, 0.22, 1)
    readonly property color accent: seal
    readonly property color accentInk: dark ? Qt.rgba(0.165, 0.075, 0.035, 1) : "white"
    readonly property color night: Qt.rgba(0.09, 0.098, 0.114, 1)
    readonly property color navy: dark ? Qt.rgba(0.494, 0.655, 0.961, 1) : Qt.rgba(0.145, 0.388, 0.922, 1)
    readonly property color teal: navy
    readonly property color action: navy
    readonly property color washi: Qt.rgba(0.949, 0.953, 0.969, 1)
    readonly property color washiBright: Qt.rgba(0.973, 0.976, 0.984, 1)
    readonly property color paper: Qt.rgba(1, 1, 1, 1)
    // Text and marks on a saturated fill (answer bubbles, graded cells), in both modes.
    readonly property color white: Qt.rgba(1, 1, 1, 1)
    readonly property color sumi: Qt.rgba(0.067, 0.094, 0.153, 1)
    readonly property color edge: dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.08)
    readonly property color paperShadow: dark ? Qt.rgba(0, 0, 0, 0.4) : Qt.rgba(0, 0, 0, 0.04)
    readonly property color sakura: dark ? Qt.rgba(0.949, 0.627, 0.596, 1) : Qt.rgba(0.729, 0.102, 0.102, 1)
    readonly property color ochre: dark ? Qt.rgba(0.965, 0.678, 0.275, 1) : Qt.rgba(0.851, 0.467, 0.024, 1)
    readonly property color gold: ochre
    readonly property color matcha: dark ? Qt.rgba(0.263, 0.784, 0.596, 1) : Qt.rgba(0.02, 0.588, 0.412, 1)
    // Glass, drawn here as a translucent fill over what lies behind it: washi
    // at 35 % in the light scheme; in the dark one a dark surface with a faint
    // washi tint, so that the subtle ink and the action blue still read on it
    // (washi at 35 % over the dark canvas is a light grey they fade into).
    readonly property color glass: dark ? alpha(washi, 0.1) : alpha(washi, 0.35)
    // The lesson kanji tile behind its glyph or picture.
    readonly property color glyphTile: dark ? alpha(washi, 0.08) : alpha(washiBright, 0.6)
    readonly property color canvas: dark ? night : washiBright
    readonly property color surface: dark ? Qt.rgba(0.137, 0.145, 0.161, 1) : paper
    readonly property color ink: dark ? washi : sumi
    readonly property color inkSubtle: dark ? Qt.rgba(0.604, 0.631, 0.678, 1) : Qt.rgba(0.42, 0.447, 0.502, 1)
    // Opaque fills of the stock controls: a list's highlighted and pressed
    // row (the accent over the surface), and the grey of handles, separators
    // and pressed buttons.
    readonly property color rowHighlight: Qt.tint(surface, alpha(accent, 0.16))
    readonly property color rowPressed: Qt.tint(surface, alpha(accent, 0.26))
    readonly property color controlFill: Qt.tint(surface, alpha(ink, 0.2))
    readonly property color controlShadow: "black"
    // A disabled primary button's fill, under `inkSubtle`.
    readonly property color disabledFill: Qt.tint(canvas, alpha(inkSubtle, 0.16))
    // The two fixed status colours of the sync row: syncing and synced.
    readonly property color systemOrange: dark ? Qt.rgba(1, 0.624, 0.039, 1) : Qt.rgba(1, 0.584, 0, 1)
    readonly property color systemGreen: dark ? Qt.rgba(0.188, 0.82, 0.345, 1) : Qt.rgba(0.204, 0.78, 0.349, 1)
    // The brand panel's fixed dark base, and the warm and cool light of its picture.
    readonly property color brandBase: Qt.rgba(0.09, 0.098, 0.114, 1)
    readonly property color brandWarm: Qt.rgba(0.878, 0.353, 0.22, 0.85)
    readonly property color brandCool: Qt.rgba(0.145, 0.388, 0.922, 0.55)
    // The "G" mark of the Google button.
    readonly property color googleBlue: Qt.rgba(0.26, 0.52, 0.96, 1)

    function alpha(c: color, a: real): color {
        return Qt.rgba(c.r, c.g, c.b, c.a * a)
    }
}
