pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Learned of all items per kind; a row opens its kind's page.
DashboardCard {
    id: root

    required property StatsModel stats

    objectName: "coverageCard"
    title: qsTr("CONTENT COVERAGE")

    Repeater {
        id: coverageRows

        readonly property var rows: root.stats.coverage
        // Read while a shorter list removes a delegate.
        property shareRow blank

        // A delegate per row, kept while their number stays: a layout of
        // Qt 6.4 loses delegates made again twice before a frame is drawn.
        model: rows.length

        AbstractButton {
            id: row

            required property int index
            readonly property shareRow modelData: coverageRows.rows[index] ?? coverageRows.blank

            objectName: "coverage-" + modelData.key
            Layout.fillWidth: true
            implicitHeight: line.implicitHeight
            Accessible.name: modelData.label + " " + share.text
            onClicked: root.stats.selectSkill(modelData.key)

            contentItem: RowLayout {
                id: line

                spacing: 8

                Text {
                    Layout.preferredWidth: 80
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.ink
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 10
                    radius: 3
                    color: QVColor.alpha(QVColor.inkSubtle, 0.15)

                    Rectangle {
                        objectName: "coverageFill"
                        width: parent.width * row.modelData.share
                        height: parent.height
                        radius: 3
                        color: QVColor.alpha(QVColor.accent, 0.85)
                    }
                }
                Text {
                    id: share

                    Layout.preferredWidth: 76
                    horizontalAlignment: Text.AlignRight
                    text: qsTr("%1/%2").arg(row.modelData.count).arg(row.modelData.total)
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
            }
            background: Item {}
        }
    }
}
