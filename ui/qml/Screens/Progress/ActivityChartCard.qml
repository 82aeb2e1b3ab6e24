pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Reviews per day over the chosen period, today on the right, with today's
// count, the period's total and the daily average.
DashboardCard {
    id: root

    required property StatsDays days

    objectName: "activityChartCard"
    title: qsTr("REVIEWS (LAST %1 DAYS)").arg(root.days.periodDays)
    detail: qsTr("Today: %1 cards").arg(root.days.todayCount)
    detailName: "activityToday"
    detailColor: QVColor.accent
    detailWeight: Font.DemiBold

    RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: 92
        spacing: root.days.activitySpacing

        Repeater {
            id: bars

            readonly property var rows: root.days.activityBars
            // Read while a shorter list removes a delegate.
            property activityBar blank

            objectName: "activityBars"

            // A delegate per row, kept while their number stays: a layout of
            // Qt 6.4 loses delegates made again twice before a frame is drawn.
            model: rows.length

            ColumnLayout {
                id: column

                required property int index
                readonly property activityBar modelData: bars.rows[index] ?? bars.blank

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignBottom
                spacing: 4

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: column.modelData.height
                    radius: 3
                    color: column.modelData.today ? QVColor.accent
                         : column.modelData.fill === 1 ? QVColor.alpha(QVColor.accent, 0.65)
                         : QVColor.alpha(QVColor.inkSubtle, 0.18)
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    visible: column.modelData.label.length > 0
                    text: column.modelData.label
                    textFormat: Text.PlainText
                    font: QVType.chartLabel
                    color: column.modelData.today ? QVColor.accent : QVColor.inkSubtle
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Text {
            objectName: "activityTotal"
            text: qsTr("%1 cards in %2 days").arg(root.days.activityTotal).arg(root.days.periodDays)
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.inkSubtle
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            text: root.days.activityAverage
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
