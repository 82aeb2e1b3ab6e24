.pragma library

// Keyboard reach in the screens' tests.

// The object names of the items Tab gives the focus to, from `start` on, in
// order, until the focus comes back to `start` or `limit` presses are spent.
function reached(test, window, start, limit) {
    start.forceActiveFocus(Qt.TabFocusReason)
    const names = []
    for (let i = 0; i < limit; ++i) {
        test.keyClick(Qt.Key_Tab)
        const focused = window.activeFocusItem
        if (focused === start)
            break
        names.push(focused ? focused.objectName : "")
    }
    return names
}

// Whether `item` is `ancestor` or lies inside it.
function inside(item, ancestor) {
    for (let at = item; at; at = at.parent) {
        if (at === ancestor)
            return true
    }
    return false
}

// Whether every view that scrolls around `item` shows it whole (or, where
// it is taller or wider than the view, fills the view with it).
function inView(item) {
    for (let view = item.parent; view; view = view.parent) {
        if (view.contentY === undefined || view.contentItem === undefined)
            continue
        const at = item.mapToItem(view, 0, 0)
        const across = at.x >= -0.5 && at.x + item.width <= view.width + 0.5
            || at.x <= 0.5 && at.x + item.width >= view.width - 0.5
        const down = at.y >= -0.5 && at.y + item.height <= view.height + 0.5
            || at.y <= 0.5 && at.y + item.height >= view.height - 0.5
        if (!across || !down)
            return false
    }
    return true
}
