import QtQuick
import QtQuick.Controls

// An item of a menu: Return and Enter trigger it as Space does, before any
// shortcut of the page while it shows its focus ring.
MenuItem {
    id: root

    Keys.onShortcutOverride: event => QVKeys.claimOwnKeys(root, event, false, false)
    Keys.onPressed: event => QVKeys.clickOnReturn(root, event)
}
