pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Items falling due on each of the next fourteen days, overdue ones today.
DashboardCard {
    id: root

    required property StatsModel stats

    objectName: "forecastCard"
    title: qsTr("DUE IN NEXT 14 DAYS")
    detail: qsTr("today %1").arg(root.stats.forecastToday)
    detailWeight: Font.Normal

    RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: 88
        spacing: 6

        Repeater {
            id: bars

            readonly property var rows: root.stats.forecastBars
            // Read while a shorter list removes a delegate.
            property forecastBar blank

            objectName: "forecastBars"

            // A delegate per row, kept while their number stays: a layout of
            // Qt 6.4 loses delegates made again twice before a frame is drawn.
            model: rows.length

            ColumnLayout {
                id: column

                required property int index
                readonly property forecastBar modelData: bars.rows[index] ?? bars.blank

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignBottom
                spacing: 4

                Text {
                    Layout.alignment: Qt.AlignHCenter
                    visible: column.modelData.count >= 1
                    text: column.modelData.count
                    textFormat: Text.PlainText
                    font: QVType.chartLabel
                    color: QVColor.inkSubtle
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: column.modelData.height
                    radius: 3
                    color: column.modelData.today ? QVColor.accent
                         : QVColor.alpha(QVColor.ochre, column.modelData.count > 0 ? 0.85 : 0.2)
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: column.modelData.label
                    textFormat: Text.PlainText
                    font: QVType.chartLabel
                    color: column.modelData.today ? QVColor.accent : QVColor.inkSubtle
                }
            }
        }
    }

    Text {
        objectName: "forecastSummary"
        Layout.fillWidth: true
        text: qsTr("%1 cards due in 2 weeks — peak day %2 cards").arg(root.stats.forecastTotal).arg(root.stats.forecastPeak)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: QVType.caption
        color: QVColor.inkSubtle
    }
}
