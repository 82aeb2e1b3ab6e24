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
