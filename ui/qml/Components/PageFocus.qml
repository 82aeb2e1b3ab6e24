import QtQuick
import QtQuick.Controls
import Tanviro.Design

// Keeps the keyboard on a page whose keys act without a control in focus:
// `target` takes it when the window comes back with the focus nowhere, and
// when the control holding it hides (a view that goes away under it), while
// the page is shown and `ready`. claim(true) takes it whatever holds it: the
// page coming on screen, however it was opened. The target itself takes it,
// not a control inside it that had it before, so the page's keys act. A page
// that its stack is taking away (another section chosen, from a menu too)
// takes nothing back, though it shows while it fades, and no page takes it
// from a popup that keeps it. takeFromClicked() takes it from a control that
// a click focused, when the page's view changes under it.
Item {
    id: root

    required property Item page
    property Item target: page
    property bool ready: target.visible

    function claim(force: bool) {
        const window = root.page.Window.window
        if (!window || !root.page.visible || !root.ready || root.leaving() || QVKeys.popupHasKeys(window))
            return
        const focused = window.activeFocusItem
        if (force || !focused || focused === window.contentItem || !focused.visible)
            root.focusTarget(window)
    }

    // The view the page shows changed: a control of the page that a click
    // focused lets the page have the keys, so it takes none meant for the
    // new view. A control the keys reached and a field keep them.
    function takeFromClicked() {
        const window = root.page.Window.window
        const focused = window ? window.activeFocusItem : null
        if (!focused || !QVKeys.within(root.page, focused) || !QVKeys.focusedByClick(focused))
            return
        if (focused instanceof TextInput || focused instanceof TextEdit)
            return
        root.claim(true)
    }

    function focusTarget(window: Window) {
        root.target.forceActiveFocus()
        // A focus scope hands the focus on to the control it last held:
        // that control lets go, up to the target.
        let inner = window.activeFocusItem
        while (inner && inner !== root.target && QVKeys.within(root.target, inner)) {
            inner.focus = false
            if (window.activeFocusItem === inner)
                return
            inner = window.activeFocusItem
        }
    }

    function leaving(): bool {
        const stacked = root.page.StackView
        return stacked.view !== null && stacked.status !== StackView.Active && stacked.status !== StackView.Activating
    }

    visible: false

    // What the window's focus did is looked at once it has settled. A timer
    // of the page's own, not Qt.callLater(root.claim): a page whose QML
    // context has gone (it was made from a component of a page that a section
    // change has just removed, and still fades out) has its functions no
    // more, and its timer's handler is not run.
    Timer {
        id: settled

        interval: 0
        onTriggered: root.claim(false)
    }
    Connections {
        target: root.page.Window.window

        function onActiveChanged() {
            settled.restart()
        }
        function onActiveFocusItemChanged() {
            settled.restart()
        }
    }
    Connections {
        target: root.page.Window.window ? root.page.Window.window.activeFocusItem : null
        ignoreUnknownSignals: true

        function onVisibleChanged() {
            settled.restart()
        }
    }
}
