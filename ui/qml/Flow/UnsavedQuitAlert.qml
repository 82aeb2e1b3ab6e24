import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Asked before quitting while some of the learner's changes could not be
// written: what is not saved and where, one line per folder. "Try again"
// writes everything once more (and quits when that works), "Quit without
// saving" quits, Escape keeps working.
ConfirmAlert {
    id: root

    // The quit control (QuitControl): askingWindow, unsaved, tryAgain(),
    // quitWithoutSaving(), stay().
    required property QtObject control
    // The window this alert belongs to: it opens when asked in it.
    required property Window window

    parent: Overlay.overlay
    objectName: "unsavedQuitAlert"
    title: qsTr("Some changes are not saved")
    message: qsTr("Tanviro could not write these changes to disk:")
    confirmText: qsTr("Quit without saving")
    cancelText: qsTr("Try again")

    function follow() {
        if (control.askingWindow === window)
            open()
        else if (visible)
            close()
    }

    // The keys are the question's while it is open in the active window. A
    // window made to ask becomes active only after it opened, and the page
    // shown behind it takes the keys as it comes: they come back to the
    // button that had them.
    function keepKeys() {
        if (opened && window.active && !QVKeys.within(contentItem.parent, window.activeFocusItem))
            forceActiveFocus(Qt.TabFocusReason)
    }

    Connections {
        target: root.control

        function onAskingChanged() {
            root.follow()
        }
    }
    Connections {
        target: root.window

        function onActiveChanged() {
            Qt.callLater(root.keepKeys)
        }
        function onActiveFocusItemChanged() {
            Qt.callLater(root.keepKeys)
        }
    }
    Component.onCompleted: follow()
    onConfirmed: control.quitWithoutSaving()
    onCancelled: cancelPressed ? control.tryAgain() : control.stay()

    Repeater {
        model: root.control.unsaved

        Text {
            required property string modelData

            objectName: "unsavedLine"
            Layout.fillWidth: true
            text: "• " + modelData
            textFormat: Text.PlainText
            font: QVType.note
            color: QVColor.ink
            wrapMode: Text.Wrap
        }
    }
    Text {
        Layout.fillWidth: true
        text: qsTr("Quitting now loses them.")
        textFormat: Text.PlainText
        font: QVType.note
        color: QVColor.inkSubtle
        wrapMode: Text.Wrap
    }
}
