import QtQuick
import QtQuick.Layouts
import Tanviro

// The weak-items page: three key figures, the diagnosis, the weak items
// (with their empty state) and the card states.
ColumnLayout {
    id: root

    required property StatsModel stats

    signal openDiagnosis

    objectName: "weakDashboard"
    spacing: 16

    KpiRow {
        objectName: "weakKpi"
        Layout.fillWidth: true
        figures: root.stats.weakKpis
    }
    DiagnosticEntry {
        Layout.fillWidth: true
        onOpenDiagnosis: root.openDiagnosis()
    }
    WeakItemsCard {
        Layout.fillWidth: true
        stats: root.stats
    }
    StateBreakdownCard {
        Layout.fillWidth: true
        stats: root.stats
    }
}
