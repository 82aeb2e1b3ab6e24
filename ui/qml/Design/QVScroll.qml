pragma Singleton
import QtQuick

// Scrolling that the screens share.
QtObject {
    // Scrolls `flick` the least that brings `item` (inside its content) into
    // view, `margin` clear of its edges.
    function reveal(flick: Flickable, item: Item, margin: real) {
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        const lowest = Math.max(0, flick.contentHeight - flick.height)
        if (top - margin < flick.contentY)
            flick.contentY = Math.max(0, top - margin)
        else if (top + item.height + margin > flick.contentY + flick.height)
            flick.contentY = Math.min(lowest, top + item.height + margin - flick.height)
    }

    // The same for a control that the keyboard reached, when it lies inside
    // `form` (the content of `flick`); anything else is left alone.
    function revealInForm(flick: Flickable, form: Item, item: Item, margin: real) {
        for (let p = item; p !== null; p = p.parent) {
            if (p === form) {
                reveal(flick, item, margin)
                return
            }
        }
    }
}
