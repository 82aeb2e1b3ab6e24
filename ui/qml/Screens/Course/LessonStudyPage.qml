import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// A deck studied in the study screen (a lesson's, or the weak items Progress
// holds), over a session of its own made when the page is pushed and started
// once, as flash cards under the given title. A level chosen meanwhile
// replaces it, as everywhere, with that level's session under the level's
// title; the page stays, with its way back. Leaving drops the session; the
// window's own session is untouched. Back (or Escape) returns to the screen
// below, which may name itself on the button.
FocusScope {
    id: root

    required property string title
    required property cardDeck deck
    property string backText: qsTr("‹ Back")
    property string backName: qsTr("Back")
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
            text: root.backText
            textFont: QVType.body
            Accessible.name: root.backName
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
