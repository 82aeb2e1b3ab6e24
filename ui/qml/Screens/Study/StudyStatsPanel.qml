import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The deck picker's statistics panel: today's four figures, the daily goal
// and the fourteen-day forecast of due cards. The learned count and the
// forecast are taken afresh each time the panel comes into view. A figure
// that changes while the panel shows rolls to its new value; the figures the
// panel comes with, and the learned count that comes a moment later, are
// drawn at rest.
QVPaperCard {
    id: root

    readonly property alias stats: stats

    implicitWidth: 330
    implicitHeight: panel.implicitHeight + 48
    radius: 10

    StudyStatsModel {
        id: stats

        app: AppModel
    }

    Component.onCompleted: stats.refresh()
    onVisibleChanged: if (visible) stats.refresh()

    // One figure over its caption, at the leading edge of its cell.
    component StatCell: ColumnLayout {
        property string value
        property string caption
        property color tint
        // The value shown first is the empty figure of a count still coming.
        property bool counting: false

        spacing: 2

        QVRollingNumber {
            objectName: "statValue"
            text: parent.value
            font: QVType.headline
            color: parent.tint
            placeholder: parent.counting
        }
        Text {
            text: parent.caption
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }

    component Heading: Text {
        textFormat: Text.PlainText
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.Bold
        font.letterSpacing: 1
        color: QVColor.inkSubtle
    }

    ColumnLayout {
        id: panel

        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Heading {
            text: qsTr("TODAY")
        }
        // Two columns that share the panel's width equally, each cell as
        // wide as its column.
        Grid {
            id: figures

            readonly property real columnWidth: (width - columnSpacing) / 2

            Layout.fillWidth: true
            columns: 2
            columnSpacing: QVSpacing.sm
            rowSpacing: 16

            StatCell {
                objectName: "statDue"
                width: figures.columnWidth
                value: stats.dueCount
                caption: qsTr("Due")
                tint: QVColor.accent
            }
            StatCell {
                objectName: "statToday"
                width: figures.columnWidth
                value: stats.todayCount
                caption: qsTr("Studied today")
                tint: QVColor.matcha
            }
            StatCell {
                objectName: "statStreak"
                width: figures.columnWidth
                value: stats.streak
                caption: qsTr("Day streak")
                tint: QVColor.ochre
            }
            StatCell {
                objectName: "statLearned"
                width: figures.columnWidth
                value: stats.learned
                caption: qsTr("Learned words")
                counting: true
                tint: QVColor.navy
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                Layout.fillWidth: true

                Text {
                    Layout.fillWidth: true
                    text: qsTr("Daily goal")
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
                Text {
                    objectName: "goalText"
                    text: stats.goalText
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.ink
                }
            }
            Rectangle {
                objectName: "goalBar"
                Layout.fillWidth: true
                implicitHeight: 4
                radius: 2
                color: QVColor.alpha(QVColor.inkSubtle, 0.2)

                Rectangle {
                    objectName: "goalFill"
                    width: parent.width * stats.goalFraction
                    height: parent.height
                    radius: 2
                    color: QVColor.accent
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            Heading {
                text: qsTr("NEXT 14 DAYS")
            }
            Row {
                id: chart

                objectName: "forecastChart"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                spacing: 3
                Accessible.role: Accessible.Chart
                Accessible.name: stats.forecastLabel

                Repeater {
                    model: stats.forecast.length

                    delegate: Item {
                        id: bar

                        required property int index
                        readonly property int count: stats.forecast[index]

                        width: (chart.width - chart.spacing * (stats.forecast.length - 1)) / stats.forecast.length
                        height: 44

                        Rectangle {
                            objectName: "forecastBar" + bar.index
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: stats.forecastHeights[bar.index]
                            radius: 2
                            color: bar.index === 0 ? QVColor.accent : QVColor.alpha(QVColor.accent, 0.28)
                        }
                        HoverHandler {
                            id: hover
                        }
                        ToolTip.visible: hover.hovered
                        ToolTip.text: bar.index === 0 ? qsTr("%1 — today").arg(Counts.cards(bar.count))
                                                      : qsTr("%1 — %2").arg(Counts.cards(bar.count)).arg(qsTr("day %1").arg(bar.index))
                    }
                }
            }
        }
    }
}
