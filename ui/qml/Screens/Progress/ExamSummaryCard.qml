pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The best mock-exam percent of each level that has a result.
DashboardCard {
    id: root

    required property StatsExams exams

    objectName: "examSummaryCard"
    title: qsTr("EXAM PREP")
    Text {
        objectName: "noExams"
        Layout.fillWidth: true
        visible: best.count === 0
        text: qsTr("No exams yet — open Exams to start scoring.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: QVType.caption
        color: QVColor.inkSubtle
    }
    LevelColumns {
        id: best

        objectName: "examColumns"
        Layout.fillWidth: true
        visible: count > 0
        rows: root.exams.columns
        percent: true
        figureName: "examBest-"
    }
}
