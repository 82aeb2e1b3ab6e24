pragma Singleton
import QtQuick
import QtQuick.Templates as T

// The keys that the design system's controls share.
QtObject {
    // Return and Enter (on the keypad) click `control` as Space does: a
    // checkable control toggles first, and a held key clicks once. Other
    // keys are left to the control. A control that gives Return a meaning
    // of its own handles Keys.onReturnPressed, which comes before this; a
    // page's shortcut on Return comes before both.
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
}
