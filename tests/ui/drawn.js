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
