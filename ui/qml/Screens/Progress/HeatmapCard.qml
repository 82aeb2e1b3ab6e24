pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The last twelve weeks, a column of seven days each, oldest at the top left
// and today at the bottom of the last column.
DashboardCard {
    id: root

    required property StatsDays days

    objectName: "heatmapCard"
    title: qsTr("12-WEEK CONSISTENCY")
    detail: Counts.cards(root.days.heatTotal)
    detailName: "heatTotal"
    detailWeight: Font.Normal

    Flickable {
        id: view

        // Cells of 12, or smaller in a card too narrow for the twelve weeks.
        readonly property int cell: Math.max(4, Math.min(12, Math.floor((width - 11 * grid.spacing) / 12)))

        Layout.fillWidth: true
        Layout.preferredHeight: grid.height
        contentWidth: Math.max(width, grid.width)
        flickableDirection: Flickable.HorizontalFlick
        clip: true

        Grid {
            id: grid

            objectName: "heatGrid"
            x: Math.max(0, (parent.width - width) / 2)
            rows: 7
            flow: Grid.TopToBottom
            spacing: 3

            Repeater {
                objectName: "heatCells"
                model: root.days.heatCells

                Rectangle {
                    id: cell

                    required property heatCell modelData

                    width: view.cell
                    height: view.cell
                    radius: 2
                    color: modelData.filled ? QVColor.alpha(QVColor.accent, modelData.opacity)
                                            : QVColor.alpha(QVColor.inkSubtle, 0.12)

                    HoverHandler {
                        id: hover
                    }
                    ToolTip.visible: hover.hovered
                    ToolTip.text: modelData.tooltip
                }
            }
        }
    }

    RowLayout {
        Layout.alignment: Qt.AlignRight

        Text {
            text: qsTr("Few")
            textFormat: Text.PlainText
            font: QVType.chartLabel
            color: QVColor.inkSubtle
        }
        Repeater {
            model: root.days.heatLegend

            Rectangle {
                required property heatCell modelData

                width: 10
                height: 10
                radius: 2
                color: modelData.filled ? QVColor.alpha(QVColor.accent, modelData.opacity)
                                        : QVColor.alpha(QVColor.inkSubtle, 0.12)
            }
        }
        Text {
            text: qsTr("Many")
            textFormat: Text.PlainText
            font: QVType.chartLabel
            color: QVColor.inkSubtle
        }
    }
}
