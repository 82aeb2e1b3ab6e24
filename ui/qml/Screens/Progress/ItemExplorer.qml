pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The items of the shown skill, narrowed by a state chip and a search:
// kanji as a grid of tiles, words and grammar as rows with a speak button.
DashboardCard {
    id: root

    required property StatsModel stats
    readonly property ItemExplorerModel explorer: ItemExplorerModel {
        stats: root.stats
    }

    objectName: "itemExplorer"
    title: root.explorer.title
    titleName: "explorerTitle"
    accessories: ExplorerFilters {
        Layout.fillWidth: true
        stats: root.stats
        chips: root.explorer.chips
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: QVColor.edge
    }
    Text {
        objectName: "explorerEmpty"
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 16
        visible: root.explorer.count === 0
        text: qsTr("No items match the current filters.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: QVType.caption
        color: QVColor.inkSubtle
    }
    GridView {
        id: grid

        readonly property int columns: Math.max(1, Math.floor((width + 8) / 82))

        objectName: "explorerTiles"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.ceil(count / columns) * cellHeight
        visible: root.explorer.tiles && count > 0
        interactive: false
        model: root.explorer.tiles ? root.explorer : null
        cellWidth: Math.floor(width / columns)
        cellHeight: 108

        delegate: ExplorerTile {
            width: grid.cellWidth - 8
            height: grid.cellHeight - 8
        }
    }
    // The rows stack in a column rather than in the card's layout, which
    // in Qt 6.4 loses rows made again twice before a frame is drawn (a
    // skill switch lists them anew more than once).
    Column {
        id: rowColumn

        Layout.fillWidth: true

        Repeater {
            id: rows

            objectName: "explorerRows"
            model: root.explorer.tiles ? null : root.explorer

            ExplorerRow {
                width: rowColumn.width
                onSpeak: row => root.explorer.speak(row)
            }
        }
    }
}
