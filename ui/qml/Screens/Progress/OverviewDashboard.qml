import QtQuick
import QtQuick.Layouts
import Tanviro

// The overview page: four key figures, then activity and card states;
// coverage, due forecast and consistency; weak items beside the diagnosis
// and the exam summary; and last the friends card.
ColumnLayout {
    id: root

    required property StatsModel stats
    // The friends card.
    property Component socialCard: null

    signal openDiagnosis

    objectName: "overviewDashboard"
    spacing: 16

    KpiRow {
        objectName: "overviewKpi"
        Layout.fillWidth: true
        figures: root.stats.overviewKpis
    }
    CardRow {
        id: overviewActivityRow

        objectName: "overviewActivityRow"
        Layout.fillWidth: true

        ActivityChartCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: overviewActivityRow.cardHeight
            days: root.stats.days
        }
        StateBreakdownCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: overviewActivityRow.cardHeight
            stats: root.stats
        }
    }
    CardRow {
        id: overviewCoverageRow

        objectName: "overviewCoverageRow"
        Layout.fillWidth: true

        CoverageCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: overviewCoverageRow.cardHeight
            stats: root.stats
        }
        ForecastCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: overviewCoverageRow.cardHeight
            stats: root.stats
        }
        HeatmapCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: overviewCoverageRow.cardHeight
            days: root.stats.days
        }
    }
    RowLayout {
        objectName: "overviewWeakRow"
        Layout.fillWidth: true
        spacing: 16

        WeakItemsCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            stats: root.stats
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 16

            DiagnosticEntry {
                Layout.fillWidth: true
                onOpenDiagnosis: root.openDiagnosis()
            }
            ExamSummaryCard {
                Layout.fillWidth: true
                exams: root.stats.exams
            }
        }
    }
    Loader {
        objectName: "overviewSocial"
        Layout.fillWidth: true
        sourceComponent: root.socialCard
    }
}
