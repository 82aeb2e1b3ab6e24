pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The course screen's left column: the level's curriculum title and
// description, its book chips, the lesson search, the lessons of the chosen
// book (a row click selects the lesson the detail pane shows) and a footer.
Rectangle {
    id: root

    required property CourseScreenModel screen

    objectName: "lessonColumn"
    implicitWidth: 300
    color: QVColor.canvas

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 4

            RowLayout {
                Layout.fillWidth: true

                Text {
                    objectName: "curriculumTitle"
                    Layout.fillWidth: true
                    text: root.screen.curriculumTitle
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.body.pixelSize
                    font.weight: Font.Bold
                    color: QVColor.ink
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                }
                QVCapsule {
                    objectName: "lessonCount"
                    text: root.screen.lessonCountText
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.DemiBold
                    textColor: QVColor.accent
                    color: QVColor.alpha(QVColor.accent, 0.12)
                    horizontalPadding: 7
                }
            }
            Text {
                Layout.fillWidth: true
                text: root.screen.levelDescription
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                elide: Text.ElideRight
            }
            BookChips {
                objectName: "columnBookChips"
                Layout.fillWidth: true
                catalog: root.screen
                level: AppModel.selectedLevel
                onChosen: bookId => root.screen.chooseBook(bookId, AppModel.selectedLevel)
            }
            LessonSearchField {
                Layout.fillWidth: true
                Layout.topMargin: 4
                screen: root.screen
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.edge
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "lessonsLoading"
                anchors.centerIn: parent
                running: root.screen.loadingMacLessons
                visible: running
            }
            Text {
                objectName: "lessonNotFound"
                anchors.centerIn: parent
                visible: !root.screen.loadingMacLessons && root.screen.lessons.count === 0
                text: qsTr("Lesson not found")
                font: QVType.caption
                color: QVColor.inkSubtle
            }
            ListView {
                id: list

                objectName: "lessonList"
                anchors.fill: parent
                visible: !root.screen.loadingMacLessons && root.screen.lessons.count > 0
                model: root.screen.lessons
                spacing: 6
                topMargin: 8
                bottomMargin: 8
                leftMargin: 8
                rightMargin: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    policy: ScrollBar.AsNeeded
                }

                delegate: LessonColumnRow {
                    required property int index

                    objectName: "lessonRow-" + lessonNo
                    width: ListView.view.width - 16
                    onClicked: root.screen.selectedLessonNo = lessonNo
                    onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(index, ListView.Contain)
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.edge
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8

            QVIcon {
                symbol: "checkmark.seal.fill"
                size: 11
                color: QVColor.matcha
            }
            Text {
                objectName: "columnFooter"
                Layout.fillWidth: true
                text: root.screen.footerText
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                elide: Text.ElideRight
            }
        }
    }
}
