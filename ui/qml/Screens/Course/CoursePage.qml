import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The course section ("Roadmap"): the lesson column of the learner's level
// beside the detail pane. The course books and lessons load when the page
// comes on screen (built, or current again after a pop); a level card
// pushes that level's lesson list onto the detail column's stack.
Item {
    id: root

    property string section: "course"
    property WindowNavigator navigator
    readonly property CourseScreenModel screen: CourseScreenModel {
        model: AppModel
    }

    function openLevel(level: string) {
        root.StackView.view.push(lessonListPage, { level: level, navigator: root.navigator })
    }

    objectName: "page-course"
    Accessible.name: qsTr("Roadmap")
    StackView.onActivating: root.screen.appear()
    Component.onCompleted: if (!root.StackView.view) root.screen.appear()

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        LessonColumn {
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            screen: root.screen
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: QVColor.edge
        }
        LessonDetailPane {
            Layout.fillWidth: true
            Layout.fillHeight: true
            screen: root.screen
            navigator: root.navigator
            onOpenLevel: level => root.openLevel(level)
        }
    }

    Component {
        id: lessonListPage

        LessonListPage {}
    }
}
