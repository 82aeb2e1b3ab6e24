import QtQuick
import Tanviro
import Tanviro.Design

// A text that lights up while the speech engine speaks it: the part being
// spoken in `highlight` on a faint background of the same colour, or the
// whole text in `highlight` while the engine speaks it with no position yet
// or speaks another text of `watch`. `watch` holds the spoken texts that light
// it; left unset, only the text itself. It starts no speech and takes no
// input; alignment, wrapping and the space around it are the caller's.
TextEdit {
    id: root

    // The spoken texts that light the view; unset: the text alone.
    property var watch
    property color highlight: QVColor.accent

    color: QVColor.ink
    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: false
    selectByKeyboard: false
    activeFocusOnPress: false
    activeFocusOnTab: false
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    KaraokeHighlighter {
        document: root.textDocument
        engine: JapaneseTTS
        text: root.text
        watch: root.watch === undefined || root.watch === null ? [root.text] : root.watch
        highlight: root.highlight
    }
}
