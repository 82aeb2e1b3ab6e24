pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro

// Key figures side by side, 16 apart, sharing the row's width equally, each
// as tall as the tallest.
CardRow {
    id: root

    property var figures: []
    // Read while a shorter list removes this card.
    property kpi blank

    Repeater {
        // One card per figure, kept while their number stays: a layout of
        // Qt 6.4 loses cards made again twice before a frame is drawn.
        model: root.figures.length

        KpiCard {
            figure: root.figures[index] ?? root.blank
            objectName: root.objectName + "-" + index
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: root.cardHeight
        }
    }
}
