import QtQuick
import QtQuick.Layouts

// A row of dashboard cards, 16 apart, that share its width; a card that sets
// its preferred height to `cardHeight` is as tall as the row's tallest card,
// its content kept at the top. The height is taken from the cards' own
// heights rather than from the layout's fill, which Qt 6.4 does not survive
// when the page holding the row is replaced.
RowLayout {
    id: root

    // The tallest card's own height. Every card counts, shown or not: a
    // card reads as hidden while a screen pushed over the page covers it,
    // and a row that followed that would shrink to nothing under the screen,
    // taking the page's scroll position with it.
    readonly property real cardHeight: {
        let tallest = 0
        for (let i = 0; i < children.length; ++i)
            tallest = Math.max(tallest, children[i].implicitHeight)
        return tallest
    }

    spacing: 16
}
