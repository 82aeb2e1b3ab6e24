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

    // The period's total and, at the end of its line, the daily average,
    // which goes under the total where one line cannot hold both; the total
    // wraps between words where its own line is too narrow.
    GridLayout {
        id: footer

        Layout.fillWidth: true
        columns: width >= total.lineWidth + columnSpacing + average.implicitWidth ? 2 : 1
        columnSpacing: 8
        rowSpacing: 4

        QVWordText {
            id: total

            objectName: "activityTotal"
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            text: qsTr("%1 in %2 days").arg(Counts.cards(root.days.activityTotal)).arg(root.days.periodDays)
            baseFont: QVType.caption
            color: QVColor.inkSubtle
        }
        Text {
            id: average

            objectName: "activityAverage"
            Layout.maximumWidth: footer.width
            text: root.days.activityAverage
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
