import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// A lesson's deck studied in the study screen, over a session of its own
// made when the page is pushed and started once, as flash cards under the
// lesson's title. Leaving drops the session; the window's own session is
// untouched. Back (or Escape) returns to the lesson.
FocusScope {
    id: root

    required property string title
    required property cardDeck deck
    property WindowNavigator navigator
    readonly property StudySessionHost host: StudySessionHost {}
    readonly property alias study: study

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    objectName: "lessonStudyPage"
    Keys.onEscapePressed: back()
    Component.onCompleted: host.screen.startDeck(root.title, root.deck)
    Component.onDestruction: host.screen.stageHidden()

    QVCanvasBackground {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        QVLinkButton {
            objectName: "lessonStudyBack"
            Layout.leftMargin: 16
            Layout.topMargin: 8
            visible: root.StackView.view !== null
            text: qsTr("‹ Lesson")
            textFont: QVType.body
            Accessible.name: qsTr("Back to the lesson")
            onClicked: root.back()
        }
        StudyPage {
            id: study

            Layout.fillWidth: true
            Layout.fillHeight: true
            host: root.host
            navigator: root.navigator
        }
    }
}
