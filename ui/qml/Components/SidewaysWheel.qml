import QtQuick

// A mouse's wheel turns vertically: over a view that scrolls sideways either
// turn moves it sideways, a notch about half a chip.
WheelHandler {
    required property Flickable view

    target: null
    onWheel: event => {
        const pixels = event.pixelDelta.x !== 0 || event.pixelDelta.y !== 0
        const dx = pixels ? event.pixelDelta.x : event.angleDelta.x / 2
        const dy = pixels ? event.pixelDelta.y : event.angleDelta.y / 2
        const first = view.originX - view.leftMargin
        const last = Math.max(first, view.originX + view.contentWidth + view.rightMargin - view.width)
        view.contentX = Math.min(last, Math.max(first, view.contentX - (Math.abs(dy) > Math.abs(dx) ? dy : dx)))
    }
}
