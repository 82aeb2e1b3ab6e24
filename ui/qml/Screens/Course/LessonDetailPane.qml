pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The course screen's right-hand pane: the displayed lesson's banner above
// its workspace; while the first lessons load, a loading message; when the
// level has no lessons, the roadmap.
Item {
    id: root

    required property CourseScreenModel screen
    property WindowNavigator navigator

    signal openLevel(string level)

    objectName: "lessonDetailPane"

    ColumnLayout {
        objectName: "paneLesson"
        anchors.fill: parent
        visible: root.screen.paneMode === CourseScreenModel.LessonPane
        spacing: 0

        LessonHeroBanner {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            Layout.bottomMargin: 4
            screen: root.screen
        }
        // A new identity (lesson, level or book) makes a new workspace.
        Repeater {
            model: root.screen.paneMode === CourseScreenModel.LessonPane ? [root.screen.workspaceIdentity] : []

            LessonWorkspacePage {
                Layout.fillWidth: true
                Layout.fillHeight: true
                level: AppModel.selectedLevel
                lessonNo: root.screen.displayedLessonNo
                navigator: root.navigator
            }
        }
    }

    ColumnLayout {
        objectName: "paneLoading"
        anchors.centerIn: parent
        visible: root.screen.paneMode === CourseScreenModel.LoadingPane
        spacing: 12

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Loading roadmap…")
            font: QVType.body
            color: QVColor.inkSubtle
        }
    }

    // Made when shown, so the roadmap's cards make their entrance.
    Repeater {
        model: root.screen.paneMode === CourseScreenModel.RoadmapPane ? 1 : 0

        RoadmapColumn {
            anchors.fill: parent
            screen: root.screen
            onOpenLevel: level => root.openLevel(level)
        }
    }
}
