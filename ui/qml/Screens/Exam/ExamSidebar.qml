pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The exam column beside the detail pane: its head (title, Submit, search,
// mode and count), then the exams on offer, each started at once by a click
// (the mixed exam, the wrong-answer book at the level, the question types the
// search keeps) and the recent results.
Rectangle {
    id: root

    required property ExamScreenModel screen

    objectName: "examSidebar"
    color: QVColor.canvas

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ExamSidebarHeader {
            Layout.fillWidth: true
            Layout.margins: 16
            screen: root.screen
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.edge
        }
        ScrollView {
            id: scroll

            objectName: "examSidebarList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                x: 16
                y: 16
                width: scroll.availableWidth - 32
                spacing: 8

                MixedExamCard {
                    Layout.fillWidth: true
                    screen: root.screen
                }
                WrongBookCard {
                    Layout.fillWidth: true
                    visible: root.screen.bookCount > 0
                    screen: root.screen
                }
                Repeater {
                    model: root.screen.taskCards

                    TaskCard {
                        required property var modelData

                        Layout.fillWidth: true
                        card: modelData
                        onClicked: root.screen.startTask(modelData.task)
                    }
                }
                Text {
                    Layout.topMargin: 4
                    visible: root.screen.history.length > 0
                    text: qsTr("EXAM HISTORY")
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.Bold
                    color: QVColor.inkSubtle
                }
                Repeater {
                    model: root.screen.history

                    HistoryCard {
                        required property var modelData

                        Layout.fillWidth: true
                        result: modelData
                    }
                }
                Item {
                    implicitHeight: 8
                }
            }
        }
    }
}
