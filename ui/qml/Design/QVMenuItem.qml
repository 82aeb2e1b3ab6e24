import QtQuick
import QtQuick.Controls

// An item of a menu: Return and Enter trigger it as Space does.
MenuItem {
    id: root

    Keys.onPressed: event => QVKeys.clickOnReturn(root, event)
}
