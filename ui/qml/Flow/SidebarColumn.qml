pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The sidebar: brand and level header, the grouped section rows, the footer.
Rectangle {
    id: root

    required property WindowNavigator navigator

    color: QVColor.canvas

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SidebarHeader {
            navigator: root.navigator
            Layout.fillWidth: true
            Layout.margins: 4
            Layout.leftMargin: 12
            Layout.rightMargin: 12
        }

        ScrollView {
            id: scroll

            objectName: "sidebarScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            // Every pixel of a row takes its click: the rows stop where the
            // scroll bar starts, and the list never scrolls sideways.
            rightPadding: ScrollBar.vertical.size < 1 ? ScrollBar.vertical.width : 0
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            ColumnLayout {
                width: scroll.availableWidth
                spacing: 14

                Repeater {
                    model: root.navigator.sidebarGroups

                    ColumnLayout {
                        id: group

                        required property var modelData

                        Layout.fillWidth: true
                        Layout.leftMargin: 4
                        Layout.rightMargin: 4
                        Layout.topMargin: 4
                        spacing: 2

                        Text {
                            text: group.modelData.title.toUpperCase()
                            textFormat: Text.PlainText
                            font.pixelSize: QVType.micro.pixelSize
                            font.weight: Font.Bold
                            font.letterSpacing: 0.6
                            color: QVColor.alpha(QVColor.inkSubtle, 0.75)
                            leftPadding: 8
                            bottomPadding: 2
                            Accessible.role: Accessible.Heading
                        }

                        Repeater {
                            model: group.modelData.sections

                            SidebarRow {
                                id: row

                                required property var modelData

                                Layout.fillWidth: true
                                title: modelData.title
                                symbol: modelData.symbol
                                sectionId: modelData.id
                                selected: root.navigator.selection === modelData.id
                                badge: modelData.id === "study" ? AppModel.deckCount : 0
                                onClicked: root.navigator.select(modelData.id)
                                // A section chosen by keys, the menu or an address
                                // brings its row into view.
                                onSelectedChanged: {
                                    if (selected)
                                        QVScroll.reveal(scroll.contentItem, row, 4)
                                }
                            }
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

        SidebarFooter {
            navigator: root.navigator
            Layout.fillWidth: true
            Layout.margins: 8
        }
    }
}
