import QtQuick
import QtQuick.Layouts
import Tanviro

// A skill's page (vocabulary, kanji or grammar): four key figures, card
// states beside the due forecast, the item explorer, and the weak items
// while the kind has any.
ColumnLayout {
    id: root

    required property StatsModel stats

    objectName: "skillDashboard"
    spacing: 16

    KpiRow {
        objectName: "skillKpi"
        Layout.fillWidth: true
        figures: root.stats.skillKpis
    }
    CardRow {
        id: skillCardsRow

        objectName: "skillCardsRow"
        Layout.fillWidth: true

        StateBreakdownCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: skillCardsRow.cardHeight
            stats: root.stats
        }
        ForecastCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: skillCardsRow.cardHeight
            stats: root.stats
        }
    }
    ItemExplorer {
        Layout.fillWidth: true
        stats: root.stats
    }
    WeakItemsCard {
        Layout.fillWidth: true
        visible: root.stats.weakCount > 0
        stats: root.stats
    }
}
