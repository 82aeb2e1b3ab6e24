import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// The screen of the selected section. A new selection replaces the whole
// stack with a fresh screen (a fade); the More page pushes onto it.
Item {
    id: root

    required property WindowNavigator navigator
    required property StudySessionHost studyHost

    function pageFor(section: string): Component {
        if (section === "study")
            return studyPage
        if (section === "more")
            return morePage
        if (section === "exam")
            return examPage
        if (section === "course")
            return coursePage
        return section === "settings" ? settingsPage : placeholder
    }

    function show() {
        stack.replace(null, pageFor(navigator.selection), { section: navigator.selection, navigator: navigator })
    }

    QVCanvasBackground {
        anchors.fill: parent
    }

    StackView {
        id: stack

        objectName: "detailStack"
        anchors.fill: parent
        replaceEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: QVMotion.gentleDuration
                easing: QVMotion.gentle
            }
        }
        replaceExit: Transition {
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: QVMotion.gentleDuration
                easing: QVMotion.gentle
            }
        }
    }

    Component {
        id: placeholder

        PlaceholderPage {
            onBack: stack.pop()
            canGoBack: StackView.index > 0
        }
    }

    Component {
        id: settingsPage

        SettingsPage {}
    }

    Component {
        id: studyPage

        StudyPage {
            host: root.studyHost
        }
    }

    Component {
        id: examPage

        ExamPage {}
    }

    Component {
        id: coursePage

        CoursePage {}
    }

    Component {
        id: morePage

        MorePage {
            onOpen: section => stack.push(root.pageFor(section), { section: section, navigator: root.navigator })
        }
    }

    Connections {
        target: root.navigator

        function onSelectionChanged() {
            root.show()
        }
    }

    Component.onCompleted: show()
}
