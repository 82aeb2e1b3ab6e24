import QtQuick

// The start of a saved item's note: at most `lines` lines, cut short with an
// ellipsis. Only the start is handed to the layout, whatever the note's
// length; the whole note is in the note dialog. A note shown whole would push
// what stands under it (the other rows, "Edit note") tens of thousands of
// points away, and keep a list's current-row highlight, which follows the
// row's height at a set speed, drawing for minutes.
Text {
    required property string note
    property int lines: 3

    // Enough characters to fill every line of the widest column.
    text: note.length > lines * 160 ? note.slice(0, lines * 160) + "…" : note
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    maximumLineCount: lines
    elide: Text.ElideRight
}
