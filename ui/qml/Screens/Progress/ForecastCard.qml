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

    DayBars {
        objectName: "forecastBars"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(88, implicitHeight)
        rows: root.stats.forecastBars
        counts: true
        tallest: 64
        colourOf: day => day.today ? QVColor.accent : QVColor.alpha(QVColor.ochre, day.count > 0 ? 0.85 : 0.2)
    }

    Text {
        objectName: "forecastSummary"
        Layout.fillWidth: true
        text: qsTr("%1 due in 2 weeks — peak day %2").arg(Counts.cards(root.stats.forecastTotal))
                                                       .arg(Counts.cards(root.stats.forecastPeak))
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: QVType.caption
        color: QVColor.inkSubtle
    }
}
