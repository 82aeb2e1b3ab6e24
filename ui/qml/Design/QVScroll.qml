pragma Singleton
import QtQuick

// Scrolling that the screens share, and the one rule that brings a control
// into view.
QtObject {
    // Scrolls `flick` the least that brings `item` (inside its content) into
    // view, `margin` clear of its edges, along each way that the content is
    // larger than the view.
    function reveal(flick: Flickable, item: Item, margin: real) {
        const at = item.mapToItem(flick.contentItem, 0, 0)
        if (flick.contentHeight > flick.height)
            flick.contentY = nearest(flick.contentY, flick.height, flick.originY, flick.contentHeight, at.y,
                                     item.height, margin)
        if (flick.contentWidth > flick.width)
            flick.contentX = nearest(flick.contentX, flick.width, flick.originX, flick.contentWidth, at.x,
                                     item.width, margin)
    }

    // The same in every view that holds `item`, the innermost first.
    function revealInFlickables(item: Item, margin: real) {
        for (let p = item.parent; p !== null; p = p.parent) {
            if (p instanceof Flickable)
                reveal(p, item, margin)
        }
    }

    // A control that took the focus from Tab or Shift+Tab comes into view;
    // the window calls this with its focus item whenever that changes.
    function revealTabbed(item: Item) {
        if (item && (item.focusReason === Qt.TabFocusReason || item.focusReason === Qt.BacktabFocusReason))
            revealInFlickables(item, 16)
    }

    // Where a view at `position` (showing `size` of content that starts at
    // `origin` and is `extent` long) moves to show `length` from `from`.
    function nearest(position: real, size: real, origin: real, extent: real, from: real, length: real,
                     margin: real): real {
        if (from - margin < position)
            return Math.max(origin, from - margin)
        if (from + length + margin > position + size)
            return Math.min(origin + extent - size, from + length + margin - size)
        return position
    }
}
