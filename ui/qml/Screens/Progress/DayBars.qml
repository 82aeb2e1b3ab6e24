pragma ComponentBehavior: Bound

import QtQuick
import Tanviro.Design

// A row of day columns sharing its width, `spacing` apart (less where the
// columns would be too narrow): each a bar standing on a line of day
// labels, with its count over it when `counts` (the activity chart and the
// due forecast). The columns narrow with the card; a count is shown where it
// fits its column, and a day label on every `labelStep`-th labelled column
// counted from today's (or from the first labelled one), so that no two
// labels touch.
Item {
    id: root

    // The columns: each with `height` (of its bar), `label`, `today` and,
    // when counts are shown, `count`.
    property var rows: []
    property real spacing: 6
    property bool counts: false
    // The tallest bar's height, for the row's own height.
    property real tallest: 72
    // A bar's colour, given its column.
    property var colourOf: column => QVColor.accent

    // The columns drawn.
    readonly property alias count: columns.count
    // The gap between columns: `spacing`, narrowed (to none if need be)
    // where it would leave a column less than 2 px wide, so that every
    // day's bar shows in a narrow card.
    readonly property real gap: rows.length > 1
        ? Math.max(0, Math.min(spacing, (width - 2 * rows.length) / (rows.length - 1))) : spacing
    readonly property real pitch: rows.length > 0 ? (width + gap) / rows.length : 0
    readonly property real lineHeight: metrics.height
    // Where the labels are counted from, and every how many columns the
    // rows label at most (every column, or every third of a long period).
    readonly property int anchorIndex: {
        let first = -1
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i].label.length === 0)
                continue
            if (rows[i].today)
                return i
            if (first < 0)
                first = i
        }
        return Math.max(first, 0)
    }
    readonly property int labelGap: {
        for (let i = anchorIndex + 1; i < rows.length; ++i) {
            if (rows[i].label.length > 0)
                return i - anchorIndex
        }
        return 1
    }
    readonly property int labelStep: {
        const fit = Math.ceil((metrics.width + 3) / Math.max(pitch, 1))
        return labelGap * Math.max(1, Math.ceil(fit / labelGap))
    }

    implicitHeight: tallest + 4 + lineHeight + (counts ? 4 + lineHeight : 0)

    // The widest day label: "nay", or two digits.
    TextMetrics {
        id: metrics

        font: QVType.chartLabel
        text: "nay"
    }

    Repeater {
        id: columns

        // A column per day, kept while their number stays.
        model: root.rows.length

        Item {
            id: column

            required property int index
            readonly property var day: root.rows[index] ?? ({ height: 0, label: "", today: false, count: 0 })

            x: index * root.pitch
            width: Math.max(root.pitch - root.gap, 0)
            height: root.height

            Rectangle {
                id: bar

                anchors.bottom: parent.bottom
                anchors.bottomMargin: root.lineHeight + 4
                width: parent.width
                height: column.day.height
                radius: 3
                color: root.colourOf(column.day)
            }
            Text {
                anchors.bottom: bar.top
                anchors.bottomMargin: 4
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.counts && column.day.count >= 1 && implicitWidth <= root.pitch
                text: column.day.count ?? ""
                textFormat: Text.PlainText
                font: QVType.chartLabel
                color: QVColor.inkSubtle
            }
            Text {
                // Centred under its column, kept inside the row.
                x: Math.max(-column.x, Math.min(root.width - column.x - width, (column.width - width) / 2))
                anchors.bottom: parent.bottom
                visible: column.day.label.length > 0 && Math.abs(column.index - root.anchorIndex) % root.labelStep === 0
                text: column.day.label
                textFormat: Text.PlainText
                font: QVType.chartLabel
                color: column.day.today ? QVColor.accent : QVColor.inkSubtle
            }
        }
    }
}
