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
    RowLayout {
        Layout.fillWidth: true
        visible: best.count > 0
        spacing: 8

        Repeater {
            id: best

            readonly property var rows: root.exams.columns
            // Read while a shorter list removes a delegate.
            property levelFigure blank

            objectName: "examColumns"

            // A delegate per row, kept while their number stays: a layout of
            // Qt 6.4 loses delegates made again twice before a frame is drawn.
            model: rows.length

            ColumnLayout {
                id: column

                required property int index
                readonly property levelFigure modelData: best.rows[index] ?? best.blank

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2

                Text {
                    objectName: "examBest-" + column.modelData.level
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("%1%").arg(column.modelData.value)
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: column.modelData.passed ? QVColor.matcha : QVColor.accent
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: column.modelData.level
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
            }
        }
    }
}
