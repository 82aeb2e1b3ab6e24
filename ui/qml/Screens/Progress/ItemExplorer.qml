pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro
import Tanviro.Design

// The items of the shown skill, narrowed by a state chip and a search:
// kanji as a grid of tiles, words and grammar as rows with a speak button.
QVPaperCard {
    id: root

    required property StatsModel stats
    readonly property ItemExplorerModel explorer: ItemExplorerModel {
        stats: root.stats
    }

    objectName: "itemExplorer"
    radius: 10
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "explorerTitle"
                Layout.fillWidth: true
                text: root.explorer.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.inkSubtle
            }
            Repeater {
                model: root.explorer.chips

                T.AbstractButton {
                    id: chip

                    required property var modelData

                    objectName: "chip-" + modelData.label
                    checked: root.stats.skillStateFilter === modelData.value
                    activeFocusOnTab: true
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 3
                    bottomPadding: 3
                    implicitWidth: chipLabel.implicitWidth + leftPadding + rightPadding
                    implicitHeight: chipLabel.implicitHeight + topPadding + bottomPadding
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: modelData.label
                    Accessible.checked: checked
                    onClicked: root.stats.skillStateFilter = modelData.value

                    contentItem: Text {
                        id: chipLabel

                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.micro.pixelSize
                        font.weight: chip.checked ? Font.DemiBold : Font.Normal
                        color: chip.checked ? QVColor.accentInk : QVColor.inkSubtle
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: chip.checked ? QVColor.accent : QVColor.canvas
                        border.width: chip.checked ? 0 : 1
                        border.color: QVColor.edge

                        QVFocusRing {
                            control: chip
                        }
                    }
                }
            }
            Rectangle {
                implicitWidth: searchRow.implicitWidth + 16
                implicitHeight: searchRow.implicitHeight + 8
                radius: 6
                color: QVColor.canvas
                border.width: 1
                border.color: search.activeFocus ? QVColor.accent : QVColor.edge

                RowLayout {
                    id: searchRow

                    anchors.centerIn: parent
                    spacing: 4

                    QVIcon {
                        symbol: "magnifyingglass"
                        size: 11
                        color: QVColor.inkSubtle
                    }
                    T.TextField {
                        id: search

                        objectName: "explorerSearch"
                        Layout.preferredWidth: 130
                        font: QVType.micro
                        color: QVColor.ink
                        selectByMouse: true
                        placeholderText: qsTr("Search in group…")
                        placeholderTextColor: QVColor.inkSubtle
                        Accessible.name: placeholderText
                        text: root.stats.skillSearch
                        onTextEdited: root.stats.skillSearch = text

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: search.text.length === 0 && search.preeditText.length === 0
                            text: search.placeholderText
                            textFormat: Text.PlainText
                            font: search.font
                            color: search.placeholderTextColor
                        }
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: QVColor.edge
        }
        Text {
            objectName: "explorerEmpty"
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            visible: root.explorer.count === 0
            text: qsTr("No items match the current filters.")
            textFormat: Text.PlainText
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
        Repeater {
            id: rows

            objectName: "explorerRows"
            model: root.explorer.tiles ? null : root.explorer

            ExplorerRow {
                Layout.fillWidth: true
                onSpeak: row => root.explorer.speak(row)
            }
        }
    }
}
