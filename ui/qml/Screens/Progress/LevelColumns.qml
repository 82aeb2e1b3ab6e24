pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// A row of level columns at the foot of a card: in each, a level's figure
// over the level. The shown columns share the row's width equally, each
// centred in its share, 8 apart. The figure is in the accent, or in matcha
// when it passes (an exam's best of 60 % or more); with `percent` it is
// written as a percentage.
RowLayout {
    id: root

    // The levels' figures (levelFigure), in the order shown.
    property var rows: []
    property bool percent: false
    // The figure texts are named this followed by their level.
    property string figureName
    readonly property alias count: columns.count

    spacing: 8

    Repeater {
        id: columns

        // Read while a shorter list removes a delegate.
        property levelFigure blank

        // A delegate per row, kept while their number stays: a layout of
        // Qt 6.4 loses delegates made again twice before a frame is drawn.
        model: root.rows.length

        // Its texts fill it, centred: a layout grows no wider than its
        // children may, so texts left at their own widths held each column,
        // and the row with them, to the texts' width at the card's leading
        // edge.
        ColumnLayout {
            id: column

            required property int index
            readonly property levelFigure modelData: root.rows[index] ?? columns.blank

            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 2

            Text {
                objectName: root.figureName + column.modelData.level
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.percent ? qsTr("%1%").arg(column.modelData.value) : column.modelData.value
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: column.modelData.passed ? QVColor.matcha : QVColor.accent
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: column.modelData.level
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
    }
}
