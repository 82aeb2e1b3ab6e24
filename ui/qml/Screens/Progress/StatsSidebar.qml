pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The dashboard's left column: the time range of the activity chart with the
// cards reviewed in each, the skills that switch the page, and the goal
// panel with the learned share of the level and the daily goal's stepper.
ColumnLayout {
    id: root

    required property StatsModel stats

    objectName: "statsSidebarColumn"
    spacing: 0

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 16
        Layout.bottomMargin: 8
        text: qsTr("Progress report")
        textFormat: Text.PlainText
        font.pixelSize: QVType.body.pixelSize
        font.weight: Font.Bold
        color: QVColor.ink
    }

    ScrollView {
        id: scroll

        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth - 8
            x: 4
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                SidebarHeading {
                    text: qsTr("TIME RANGE")
                }
                Repeater {
                    id: ranges

                    readonly property var rows: root.stats.sidebar.rangeRows
                    // Read while a shorter list removes a delegate.
                    property rangeRow blank

                    // A delegate per row, kept while their number stays: a layout of
                    // Qt 6.4 loses delegates made again twice before a frame is drawn.
                    model: rows.length

                    QVButton {
                        id: range

                        required property int index
                        readonly property rangeRow modelData: ranges.rows[index] ?? ranges.blank

                        objectName: "range-" + modelData.days
                        Layout.fillWidth: true
                        checked: modelData.selected
                        activeFocusOnTab: true
                        padding: 6
                        leftPadding: 8
                        rightPadding: 8
                        implicitHeight: rangeLine.implicitHeight + topPadding + bottomPadding
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.label + ", " + modelData.cards
                        Accessible.checked: checked
                        onClicked: root.stats.days.periodDays = modelData.days

                        contentItem: RowLayout {
                            id: rangeLine

                            QVIcon {
                                visible: range.checked
                                symbol: "checkmark"
                                size: 10
                                color: QVColor.accent
                            }
                            Text {
                                Layout.fillWidth: true
                                text: range.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: QVType.caption.pixelSize
                                font.weight: range.checked ? Font.DemiBold : Font.Normal
                                color: range.checked ? QVColor.accent : QVColor.ink
                            }
                            QVCapsule {
                                objectName: "rangeCards"
                                text: range.modelData.cards
                                font: QVType.micro
                                horizontalPadding: 6
                                textColor: range.checked ? QVColor.accentInk : QVColor.inkSubtle
                                color: range.checked ? QVColor.accent : "transparent"
                            }
                        }
                        background: Rectangle {
                            radius: 6
                            color: range.checked ? QVColor.alpha(QVColor.accent, 0.1) : "transparent"

                            QVFocusRing {
                                control: range
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                SidebarHeading {
                    text: qsTr("SKILL BREAKDOWN")
                }
                Repeater {
                    id: skills

                    readonly property var links: root.stats.sidebar.skillLinks
                    // Read while a shorter list removes a delegate.
                    property skillLink blank

                    // A delegate per row, kept while their number stays: a layout of
                    // Qt 6.4 loses delegates made again twice before a frame is drawn.
                    model: links.length

                    CategoryRow {
                        required property int index

                        Layout.fillWidth: true
                        link: skills.links[index] ?? skills.blank
                        stats: root.stats
                    }
                }
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: QVColor.edge
    }

    GoalPanel {
        Layout.fillWidth: true
        Layout.margins: 8
        goal: root.stats.goal
    }

    component SidebarHeading: Text {
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        textFormat: Text.PlainText
        font.pixelSize: QVType.levelBadge.pixelSize
        font.weight: Font.Bold
        color: QVColor.inkSubtle
    }
}
