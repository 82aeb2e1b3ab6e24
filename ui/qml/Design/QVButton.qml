import QtQuick
import QtQuick.Templates as T

// The plain button under every button, row, chip and tile of the screens:
// Return and Enter click it as Space does. While it shows its focus ring,
// these keys go to it before any shortcut of the page (QVKeys.claimOwnKeys).
// Focused by a click, it takes none of them (but Return and Enter when
// `returnFirst`): a control clicked before its view changed presses nothing
// in the new one (QVKeys.keepFromClicked).
T.Button {
    id: root

    // Return and Enter go to the button whenever it has the focus, ring or not.
    property bool returnFirst: false
    // The page's Return and Enter come first even while the ring shows (a
    // page whose Return starts its one action whichever button has the focus).
    property bool pageReturnFirst: false

    Keys.onShortcutOverride: event => QVKeys.claimOwnKeys(root, event, root.returnFirst, root.pageReturnFirst)
    Keys.onPressed: event => {
        if (!QVKeys.keepFromClicked(root, event, root.returnFirst))
            QVKeys.clickOnReturn(root, event)
    }
}
