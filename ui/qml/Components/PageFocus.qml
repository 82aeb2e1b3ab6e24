import QtQuick

// Keeps the keyboard on a page whose keys act without a control in focus:
// `target` takes it when the window comes back with the focus nowhere, and
// when the control holding it hides (a view that goes away under it), while
// the page is shown and `ready`. claim(true) takes it whatever holds it: the
// page coming on screen, however it was opened.
Item {
    id: root

    required property Item page
    property Item target: page
    property bool ready: target.visible

    function claim(force: bool) {
        const window = root.page.Window.window
        if (!window || !root.page.visible || !root.ready)
            return
        const focused = window.activeFocusItem
        if (force || !focused || focused === window.contentItem || !focused.visible)
            root.target.forceActiveFocus()
    }

    visible: false

    Connections {
        target: root.page.Window.window

        function onActiveChanged() {
            Qt.callLater(root.claim, false)
        }
        function onActiveFocusItemChanged() {
            Qt.callLater(root.claim, false)
        }
    }
    Connections {
        target: root.page.Window.window ? root.page.Window.window.activeFocusItem : null
        ignoreUnknownSignals: true

        function onVisibleChanged() {
            Qt.callLater(root.claim, false)
        }
    }
}
