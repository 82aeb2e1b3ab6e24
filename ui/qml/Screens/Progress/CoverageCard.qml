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

        QVButton {
            id: row

            required property int index
            readonly property shareRow modelData: coverageRows.rows[index] ?? coverageRows.blank

            objectName: "coverage-" + modelData.key
            Layout.fillWidth: true
            implicitHeight: line.implicitHeight
            Accessible.name: modelData.label + " " + share.text
            onClicked: root.stats.selectSkill(modelData.key)

            // The label in a frame of 80, the bar, then the figure in a frame
            // of 76. In a card too narrow to leave the bar 48 of its own, the
            // bar goes under the label and figure, across the whole row.
            contentItem: Item {
                id: line

                readonly property bool oneLine: width >= 80 + 8 + 48 + 8 + 76
                readonly property real textHeight: Math.max(label.implicitHeight, share.implicitHeight)

                implicitHeight: oneLine ? textHeight : textHeight + 4 + track.height

                Text {
                    id: label

                    y: (line.textHeight - height) / 2
                    width: line.oneLine ? 80 : Math.max(0, line.width - share.width - 8)
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: QVType.caption
                    color: QVColor.ink
                }
                Rectangle {
                    id: track

                    x: line.oneLine ? label.width + 8 : 0
                    y: line.oneLine ? (line.textHeight - height) / 2 : line.textHeight + 4
                    width: line.oneLine ? Math.max(0, share.x - 8 - x) : line.width
                    height: 10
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

                    x: line.width - width
                    y: (line.textHeight - height) / 2
                    width: line.oneLine ? 76 : Math.min(Math.ceil(implicitWidth), line.width)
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
