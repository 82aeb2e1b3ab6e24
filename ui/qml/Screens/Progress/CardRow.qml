import QtQuick
import QtQuick.Layouts

// A row of dashboard cards, 16 apart, that share its width; a card that sets
// its preferred height to `cardHeight` is as tall as the row's tallest card,
// its content kept at the top. The height is taken from the cards' own
// heights rather than from the layout's fill, which Qt 6.4 does not survive
// when the page holding the row is replaced.
RowLayout {
    id: root

    // The tallest visible card's own height.
    readonly property real cardHeight: {
        let tallest = 0
        for (let i = 0; i < children.length; ++i) {
            if (children[i].visible)
                tallest = Math.max(tallest, children[i].implicitHeight)
        }
        return tallest
    }

    spacing: 16
}
