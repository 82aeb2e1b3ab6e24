pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The window's menu bar: the "File" menu with "Quit" alone, then the
// "Navigate" menu, one item per navigation entry ({keys, section, title,
// separated}). Each item shows its keys at the trailing edge; the keys
// themselves belong to the window's shortcuts, and an item does what its keys
// do: "Quit" asks for the quit, a navigation item writes the window's
// selection.
MenuBar {
    id: root

    required property WindowNavigator navigator
    required property var items
    required property string quitKeys

    // "Quit" was chosen.
    signal quitRequested

    objectName: "menuBar"

    component Entry: QVMenuItem {
        id: entry

        // The keys shown at the trailing edge.
        property string keys
        // A line above sets it apart from the items before it.
        property bool separated: false

        topPadding: separated ? 11 : 5
        bottomPadding: 5
        leftPadding: 12
        rightPadding: 12
        implicitWidth: 240
        contentItem: RowLayout {
            spacing: 24

            Text {
                Layout.fillWidth: true
                text: entry.text
                textFormat: Text.PlainText
                font: QVType.body
                color: QVColor.ink
            }
            Text {
                objectName: "keys"
                text: entry.keys
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        background: Item {
            Rectangle {
                visible: entry.separated
                width: parent.width
                height: 1
                color: QVColor.edge
            }
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: entry.separated ? 6 : 0
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: 5
                color: entry.down ? entry.palette.midlight : entry.palette.light
                visible: entry.highlighted || entry.down
            }
        }
    }

    delegate: MenuBarItem {
        id: title

        // A title lights only while its menu is open or pressed. Lit on hover,
        // it would stay lit (and its next click would open nothing) after its
        // menu closed from the keys under a resting pointer: the bar keeps a
        // hovered title current.
        hoverEnabled: false
        objectName: menu ? menu.objectName + "Title" : ""
        topPadding: 4
        bottomPadding: 4
        leftPadding: 12
        rightPadding: 12
        contentItem: Text {
            text: title.text
            textFormat: Text.PlainText
            font: QVType.note
            color: QVColor.ink
        }
        background: Rectangle {
            radius: 5
            color: title.highlighted || title.down ? title.palette.light : "transparent"
        }
    }

    background: Rectangle {
        color: QVColor.canvas

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: QVColor.edge
        }
    }

    component BarMenu: Menu {
        topPadding: 4
        bottomPadding: 4
        background: Rectangle {
            implicitWidth: 240
            radius: 8
            color: QVColor.surface
            border.width: 1
            border.color: QVColor.edge
        }
    }

    BarMenu {
        objectName: "fileMenu"
        title: qsTr("File")

        Entry {
            objectName: "file-quit"
            text: qsTr("Quit")
            keys: root.quitKeys
            onTriggered: root.quitRequested()
        }
    }

    BarMenu {
        objectName: "navigateMenu"
        title: qsTr("Navigate")

        Repeater {
            model: root.items

            Entry {
                required property var modelData

                objectName: "navigate-" + modelData.section
                text: modelData.title
                keys: modelData.keys
                separated: modelData.separated === true
                onTriggered: root.navigator.select(modelData.section)
            }
        }
    }
}
