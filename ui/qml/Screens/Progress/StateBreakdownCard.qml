pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The vault's items by memory state, and the learned items per level.
DashboardCard {
    id: root

    required property StatsModel stats

    objectName: "stateBreakdownCard"
    title: qsTr("CARD VAULT")
    detail: qsTr("%1/%2 learned · %3 due").arg(root.stats.learned).arg(root.stats.total).arg(root.stats.dueNow)
    detailName: "vaultSummary"

    Repeater {
        id: stateRows

        readonly property var rows: root.stats.stateRows
        // Read while a shorter list removes a delegate.
        property shareRow blank

        objectName: "stateRows"

        // A delegate per row, kept while their number stays: a layout of
        // Qt 6.4 loses delegates made again twice before a frame is drawn.
        model: rows.length

        RowLayout {
            id: row

            required property int index
            readonly property shareRow modelData: stateRows.rows[index] ?? stateRows.blank

            Layout.fillWidth: true
            spacing: 8

            RowLayout {
                Layout.preferredWidth: 90
                Layout.maximumWidth: 90
                spacing: 4

                QVIcon {
                    symbol: row.modelData.symbol
                    size: 12
                    color: QVColor.ink
                }
                Text {
                    Layout.fillWidth: true
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.ink
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 10

                Rectangle {
                    width: parent.width * row.modelData.share
                    height: 10
                    radius: 3
                    color: QVColor.alpha(QVColor.accent, 0.75)
                }
            }
            Text {
                Layout.preferredWidth: 44
                horizontalAlignment: Text.AlignRight
                text: row.modelData.count
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        visible: levels.count > 0
        color: QVColor.edge
    }
    LevelColumns {
        id: levels

        objectName: "learnedLevels"
        Layout.fillWidth: true
        visible: count > 0
        rows: root.stats.learnedLevels
        figureName: "learned-"
    }
}
