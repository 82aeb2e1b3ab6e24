.pragma library

// What the screens' tests see drawn of an item.

// The opacity `item` is drawn at, its parents' included: 0 when it or one of
// them is hidden.
function opacity(item) {
    let drawn = 1
    for (let at = item; at; at = at.parent) {
        if (!at.visible)
            return 0
        drawn *= at.opacity
    }
    return drawn
}

// What keeps `item` from showing at the top of every view that scrolls
// around it (each view at its top, `item` starting inside it, drawn
// opaque); "" when nothing does.
function offTop(item) {
    for (let view = item.parent; view; view = view.parent) {
        if (view.contentY === undefined || view.contentItem === undefined)
            continue
        const name = view.objectName || "a view"
        if (Math.abs(view.contentY - view.originY) > 0.5)
            return name + " scrolled to " + view.contentY
        const at = item.mapToItem(view, 0, 0)
        if (at.y < -0.5 || at.y >= view.height)
            return item.objectName + " at " + at.y + " in " + name + " of " + view.height
    }
    const drawn = opacity(item)
    return drawn === 1 ? "" : item.objectName + " drawn at opacity " + drawn
}

// The box, in `root`'s coordinates, of the lines a Text lays out: its
// content placed by its alignment inside its padding. A text laid out
// taller or wider than the item the layout gave it draws past that item,
// and this box says where.
function glyphs(text, root) {
    const inner = text.width - text.leftPadding - text.rightPadding
    const x = text.leftPadding + (text.horizontalAlignment === Qt.AlignRight ? inner - text.contentWidth
                                  : text.horizontalAlignment === Qt.AlignHCenter ? (inner - text.contentWidth) / 2
                                  : 0)
    return text.mapToItem(root, x, text.topPadding, text.contentWidth, text.contentHeight)
}
