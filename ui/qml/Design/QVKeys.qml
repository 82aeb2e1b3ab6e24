pragma Singleton
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// The keys that the design system's controls share.
QtObject {
    // Return and Enter (on the keypad) click `control` as Space does: a
    // checkable control toggles first, and a held key clicks once. Other
    // keys are left to the control. A control that gives Return a meaning
    // of its own handles Keys.onReturnPressed, which comes before this; a
    // page's shortcut on Return comes first unless the control claims the
    // key (claimOwnKeys).
    function clickOnReturn(control: T.AbstractButton, event: KeyEvent) {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        event.accepted = true
        if (event.isAutoRepeat)
            return
        if (control.checkable && !(control.autoExclusive && control.checked))
            control.toggle()
        control.clicked()
    }

    // Whether `event` is a key that a button, row, chip, tile or menu item
    // takes as its own: Return, Enter or Space, with no modifier.
    function isOwnKey(event: KeyEvent): bool {
        return (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier
            && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
    }

    // The one rule between a focused control and the shortcuts of the page
    // around it, called with the control's shortcut override: while the
    // control shows its focus ring (the learner reached it with the keys),
    // its own keys go to it, wherever it is; focused by a click, it leaves
    // them to the page. `returnFirst`: Return and Enter go to the control
    // whenever it has the focus, ring or not. `pageReturnFirst`: the page's
    // Return and Enter come first even while the ring shows. A key the
    // control does not claim is left as it was.
    function claimOwnKeys(control: T.Control, event: KeyEvent, returnFirst: bool, pageReturnFirst: bool) {
        if (!isOwnKey(event))
            return
        const isReturn = event.key !== Qt.Key_Space
        if (isReturn && pageReturnFirst)
            return
        if (control.visualFocus || (isReturn && returnFirst))
            event.accepted = true
    }

    // Whether a click gave `control` the focus, not the keys (it shows no
    // ring) nor the page (a page that puts it on its first control).
    function focusedByClick(control: Item): bool {
        return control.focusReason === Qt.MouseFocusReason
    }

    // Keeps from `control` the keys it takes as its own while a click gave
    // it the focus: Space, which the stock button would take, is taken here
    // and does nothing; Return and Enter are left to the page around it,
    // unless `returnFirst`. Called first in the control's key handler; true
    // when the key is not the control's.
    function keepFromClicked(control: T.Control, event: KeyEvent, returnFirst: bool): bool {
        if (!focusedByClick(control) || !isOwnKey(event))
            return false
        if (event.key === Qt.Key_Space) {
            event.accepted = true
            return true
        }
        return !returnFirst
    }

    // Whether `item` (the focus item, say) is `ancestor` or lies inside it.
    function within(ancestor: Item, item: Item): bool {
        for (let at = item; at; at = at.parent) {
            if (at === ancestor)
                return true
        }
        return false
    }

    // Whether a popup open in `window` keeps the keys from the pages: a
    // modal one (the dim layer it lays over the window shows) or one that
    // holds them. A page takes the keys only once these are gone.
    function popupHasKeys(window: Window): bool {
        const overlay = window.Overlay.overlay
        if (!overlay)
            return false
        for (let i = 0; i < overlay.children.length; ++i) {
            const item = overlay.children[i]
            if (item.visible && (item.activeFocus || !(item instanceof T.Control)))
                return true
        }
        return false
    }
}
