import QtQuick
import QtQuick.Templates as T

// The plain button under every button, row, chip and tile of the screens:
// Return and Enter click it as Space does.
T.Button {
    id: root

    Keys.onPressed: event => QVKeys.clickOnReturn(root, event)
}
