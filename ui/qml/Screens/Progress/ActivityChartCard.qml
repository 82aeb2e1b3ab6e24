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
    detail: qsTr("Today: %1").arg(Counts.cards(root.days.todayCount))
    detailName: "activityToday"
    detailColor: QVColor.accent
    detailWeight: Font.DemiBold

    DayBars {
        objectName: "activityBars"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(92, implicitHeight)
        rows: root.days.activityBars
        spacing: root.days.activitySpacing
        colourOf: day => day.today ? QVColor.accent
                       : day.fill === 1 ? QVColor.alpha(QVColor.accent, 0.65)
                       : QVColor.alpha(QVColor.inkSubtle, 0.18)
    }

    RowLayout {
        Layout.fillWidth: true

        Text {
            objectName: "activityTotal"
            Layout.fillWidth: true
            text: qsTr("%1 in %2 days").arg(Counts.cards(root.days.activityTotal)).arg(root.days.periodDays)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.caption
            color: QVColor.inkSubtle
        }
        Text {
            text: root.days.activityAverage
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
