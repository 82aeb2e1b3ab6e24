import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The Progress section: under its title bar, a sidebar beside a scrolling
// column with the shown skill's header and page. Showing the page loads
// what it lacks and refreshes; a level change reloads the deck and
// refreshes. A deck held for study is pushed over the page, and coming back
// drops it. Each skill's page opens scrolled to its top.
FocusScope {
    id: root

    property string section: "progress"
    property WindowNavigator navigator
    readonly property StatsModel stats: StatsModel {
        app: AppModel
    }
    // The sidebar, the pages and the friends card (a test may put its own).
    property Component sidebar: sidebarDefault
    property Component overviewPage: overviewDefault
    property Component skillPage: skillDefault
    property Component weakPage: weakDefault
    property Component examPage: examDefault
    property Component socialCard: socialDefaultCard
    // The study screen pushed over a held deck, given `title` and `deck`.
    property Component studyPage: lessonStudy

    function pageComponent(page: int): Component {
        if (page === StatsModel.Skill)
            return skillPage
        if (page === StatsModel.Weak)
            return weakPage
        if (page === StatsModel.Exam)
            return examPage
        if (page === StatsModel.Social)
            return socialDefault
        return overviewPage
    }

    function pushStudy() {
        if (!stats.holdsDeck)
            return
        if (!root.StackView.view || !studyPage) {
            stats.clearWeakDeck()
            return
        }
        root.StackView.view.push(studyPage, { title: stats.studyTitle, deck: stats.weakDeck })
    }

    function openDiagnosis() {
        if (root.StackView.view)
            root.StackView.view.push(diagnosticPage)
    }

    objectName: "page-progress"
    Accessible.name: qsTr("Progress")
    StackView.onActivated: {
        stats.clearWeakDeck()
        stats.show()
    }
    Component.onCompleted: if (!root.StackView.view) stats.show()

    Connections {
        target: root.stats

        function onWeakDeckChanged() {
            root.pushStudy()
        }

        // Another skill's page opens at its header.
        function onSkillChanged() {
            scroll.contentItem.contentY = 0
        }
    }

    Shortcut {
        sequences: [StandardKey.Refresh]
        onActivated: root.stats.requestRefresh()
    }

    QVCanvasBackground {
        anchors.fill: parent
    }

    PageTitleBar {
        id: bar

        objectName: "statsTitleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: qsTr("Progress")
    }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        spacing: 0

        Loader {
            objectName: "statsSidebar"
            Layout.preferredWidth: 235
            Layout.maximumWidth: 235
            Layout.minimumWidth: 235
            Layout.fillHeight: true
            sourceComponent: root.sidebar
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: QVColor.edge
        }
        ScrollView {
            id: scroll

            objectName: "statsScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            ColumnLayout {
                width: scroll.availableWidth - 48
                x: 24
                y: 24
                spacing: 16

                StatsHeader {
                    Layout.fillWidth: true
                    stats: root.stats
                }
                Loader {
                    objectName: "statsPageSlot"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 24
                    sourceComponent: root.pageComponent(root.stats.page)
                }
            }
        }
    }

    Component {
        id: sidebarDefault

        StatsSidebar {
            stats: root.stats
        }
    }

    Component {
        id: overviewDefault

        OverviewDashboard {
            stats: root.stats
            socialCard: root.socialCard
            onOpenDiagnosis: root.openDiagnosis()
        }
    }

    Component {
        id: skillDefault

        SkillDashboard {
            stats: root.stats
        }
    }

    Component {
        id: weakDefault

        WeakDashboard {
            stats: root.stats
            onOpenDiagnosis: root.openDiagnosis()
        }
    }

    Component {
        id: examDefault

        ExamDashboard {
            stats: root.stats
        }
    }

    Component {
        id: socialDefaultCard

        SocialCard {
            friends: root.stats.friends
        }
    }

    Component {
        id: socialDefault

        ColumnLayout {
            spacing: 16

            Loader {
                objectName: "socialCardSlot"
                Layout.fillWidth: true
                sourceComponent: root.socialCard
            }
            CardRow {
                id: socialDaysRow

                objectName: "socialDaysRow"
                Layout.fillWidth: true

                ActivityChartCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: socialDaysRow.cardHeight
                    days: root.stats.days
                }
                HeatmapCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: socialDaysRow.cardHeight
                    days: root.stats.days
                }
            }
        }
    }

    Component {
        id: lessonStudy

        LessonStudyPage {
            navigator: root.navigator
        }
    }

    Component {
        id: diagnosticPage

        DiagnosticPage {}
    }
}
