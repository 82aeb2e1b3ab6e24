import QtQuick
import QtQuick.Controls

// An item of a menu: Return and Enter trigger it as Space does, before any
// shortcut of the page while it shows its focus ring. A `symbol` of the
// design system's icons stands before the text, tinted as the text.
MenuItem {
    id: root

    property string symbol

    icon.source: symbol.length > 0 ? Qt.resolvedUrl("icons/" + symbol + ".svg") : ""
    icon.width: 16
    icon.height: 16

    Keys.onShortcutOverride: event => QVKeys.claimOwnKeys(root, event, false, false)
    Keys.onPressed: event => QVKeys.clickOnReturn(root, event)
}
