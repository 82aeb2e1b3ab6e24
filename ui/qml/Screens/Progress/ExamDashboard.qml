pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The exam page: three key figures of the selected level, the best score of
// each level, and the newest exams, newest first.
ColumnLayout {
    id: root

    required property StatsModel stats

    objectName: "examDashboard"
    spacing: 16

    KpiRow {
        objectName: "examKpi"
        Layout.fillWidth: true
        figures: root.stats.exams.kpis
    }
    ExamSummaryCard {
        Layout.fillWidth: true
        exams: root.stats.exams
    }
    DashboardCard {
        objectName: "examHistoryCard"
        Layout.fillWidth: true
        title: qsTr("RECENT EXAM HISTORY")
        Text {
            objectName: "noExamHistory"
            Layout.fillWidth: true
            visible: history.count === 0
            text: qsTr("No exams recorded yet — go to Exams in the sidebar to try one.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.caption
            color: QVColor.inkSubtle
        }
        Repeater {
            id: history

            readonly property var rows: root.stats.exams.rows
            // Read while a shorter list removes a delegate.
            property examRow blank

            objectName: "examHistory"

            // A delegate per row, kept while their number stays: a layout of
            // Qt 6.4 loses delegates made again twice before a frame is drawn.
            model: rows.length

            ExamHistoryLine {
                required property int index

                Layout.fillWidth: true
                row: history.rows[index] ?? history.blank
            }
        }
    }
}
