pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The workspace of one lesson of a level's course: while it loads a
// progress message; when the lesson cannot be had, a failure panel without
// a retry (it loads again the next time it comes into view); loaded, the
// review banner, the links that study the lesson's deck or play it, the
// tabs, and the body of the current tab. It loads when made and each time
// its page is on top of the detail column again; leaving ends a load.
FocusScope {
    id: root

    required property string level
    required property int lessonNo
    property WindowNavigator navigator
    readonly property LessonWorkspaceModel workspace: LessonWorkspaceModel {
        model: AppModel
        level: root.level
        lessonNo: root.lessonNo
    }
    readonly property alias body: body
    readonly property alias kanjiSheet: kanjiSheet
    // The page of the detail column that holds the workspace: the workspace
    // itself when pushed, else the section page it sits in.
    property Item stackPage: null
    readonly property StackView stack: stackPage ? stackPage.StackView.view : null
    readonly property bool onTop: stack === null || stack.currentItem === stackPage
    // Whether the workspace counts as in view (it loads when it comes in).
    property bool shown: false
    property bool ready: false

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    function findStackPage(): Item {
        for (let page = root; page; page = page.parent) {
            if (page.StackView.view)
                return page
        }
        return null
    }

    function openStudy() {
        if (root.stack)
            root.stack.push(studyPage, { title: workspace.title, deck: workspace.deck })
    }

    function openPlayer() {
        if (root.stack)
            root.stack.push(playerPage, { title: workspace.title, deck: workspace.deck })
    }

    function follow() {
        if (!ready || shown === onTop)
            return
        shown = onTop
        if (shown)
            workspace.appear()
        else
            workspace.disappear()
    }

    function pronounce(text: string) {
        AppModel.pronunciationSeed = text
        if (root.navigator)
            root.navigator.go("pronunciation")
    }

    objectName: "lessonWorkspace"
    Keys.onEscapePressed: event => {
        if (root.StackView.view)
            back()
        else
            event.accepted = false
    }
    StackView.onActivated: forceActiveFocus()
    onOnTopChanged: follow()
    Component.onCompleted: {
        ready = true
        follow()
        Qt.callLater(() => root.stackPage = root.findStackPage())
    }
    Component.onDestruction: workspace.disappear()

    Rectangle {
        anchors.fill: parent
        color: QVColor.canvas
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 4

            QVLinkButton {
                objectName: "backButton"
                Layout.preferredWidth: 80
                visible: root.StackView.view !== null
                text: qsTr("‹ Back")
                textFont: QVType.body
                onClicked: root.back()
            }
            Text {
                objectName: "workspaceTitle"
                Layout.fillWidth: true
                text: root.workspace.title
                textFormat: Text.PlainText
                font.pixelSize: QVType.body.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.ink
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }
            Item {
                Layout.preferredWidth: 80
                visible: root.StackView.view !== null
            }
        }

        ColumnLayout {
            objectName: "workspaceLoading"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.workspace.loading
            spacing: 12

            Item {
                Layout.fillHeight: true
            }
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: root.workspace.loading
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Loading lesson…")
                font: QVType.body
                color: QVColor.inkSubtle
            }
            Item {
                Layout.fillHeight: true
            }
        }

        EmptyState {
            objectName: "workspaceFailed"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.workspace.loading && !root.workspace.loaded
            symbol: "wifi.exclamationmark"
            title: qsTr("Couldn't load lesson %1").arg(root.lessonNo)
            text: qsTr("Check your connection and try again.")
        }

        Rectangle {
            objectName: "reviewBanner"
            Layout.fillWidth: true
            implicitHeight: bannerLabel.implicitHeight + 16
            visible: root.workspace.loaded && root.workspace.reviewBlock
            color: QVColor.accent

            Row {
                id: bannerLabel

                anchors.centerIn: parent
                spacing: 6

                QVIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "arrow.triangle.2.circlepath"
                    size: 13
                    color: QVColor.accentInk
                }
                Text {
                    text: qsTr("Comprehensive review")
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.accentInk
                }
            }
        }

        LessonActionRow {
            objectName: "lessonActions"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            visible: root.workspace.loaded && root.workspace.deck.count > 0
            lessonNo: root.lessonNo
            onStudyRequested: root.openStudy()
            onPlayerRequested: root.openPlayer()
        }

        LessonTabStrip {
            objectName: "lessonTabs"
            Layout.fillWidth: true
            visible: root.workspace.loaded
            tabs: root.workspace.tabs
            currentTab: root.workspace.currentTab
            onPicked: index => root.workspace.currentTab = index
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            visible: root.workspace.loaded
            color: QVColor.edge
            opacity: 0.4
        }

        LessonTabBody {
            id: body

            objectName: "lessonTabBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.workspace.loaded
            workspace: root.workspace
            onPronounceRequested: text => root.pronounce(text)
        }
    }

    LessonKanjiSheet {
        id: kanjiSheet

        workspace: root.workspace
    }

    Component {
        id: studyPage

        LessonStudyPage {
            navigator: root.navigator
            backText: qsTr("‹ Lesson")
            backName: qsTr("Back to the lesson")
        }
    }

    Component {
        id: playerPage

        LessonFocusPage {}
    }
}
