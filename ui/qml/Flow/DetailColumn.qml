import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The screen of the selected section. A new selection replaces the whole
// stack with a fresh screen (a fade); the More page's tiles push the very
// page the sidebar shows for their section, with a way back above it. The
// window's study session and its exam under way outlive their pages.
Item {
    id: root

    required property WindowNavigator navigator
    required property StudySessionHost studyHost
    required property ExamSessionHost examHost
    // The page a More tile opened is on top: the bar leads back to More.
    readonly property bool overMore: stack.depth === 2 && stack.get(0) instanceof MorePage

    function pageFor(section: string): Component {
        if (section === "study")
            return studyPage
        if (section === "more")
            return morePage
        if (section === "exam")
            return examPage
        if (section === "course")
            return coursePage
        if (section === "dictionary")
            return dictionaryPage
        if (section === "games")
            return gamesPage
        if (section === "reader")
            return readerPage
        if (section === "comprehension")
            return listeningPage
        if (section === "worksheet")
            return worksheetPage
        if (section === "dialogue")
            return dialoguePage
        if (section === "passive")
            return passivePage
        if (section === "pronunciation")
            return pronunciationPage
        if (section === "writer")
            return writerPage
        if (section === "skim")
            return rapidPage
        if (section === "progress")
            return progressPage
        if (section === "saved")
            return savedPage
        return section === "settings" ? settingsPage : placeholder
    }

    function show() {
        stack.replace(null, pageFor(navigator.selection), { section: navigator.selection, navigator: navigator })
    }

    function open(section: string) {
        stack.push(pageFor(section), { section: section, navigator: navigator })
    }

    // The page on screen. The one it replaces or covers is disabled as it
    // goes: while it fades out Tab cannot reach it, and the keys it held or
    // asks for go to the page shown.
    property Item shownPage: null
    // A page shown while a popup kept the keys takes them once it is gone.
    property bool focusOwed: false

    function followCurrentPage() {
        if (root.shownPage)
            root.shownPage.enabled = false
        root.shownPage = stack.currentItem
        if (root.shownPage)
            root.shownPage.enabled = true
        Qt.callLater(root.focusPage)
    }

    // A page takes the keyboard when it is shown, however it was opened (its
    // row, the menu, a key, an address, a More tile), unless one of its own
    // controls has it already or a popup keeps it.
    function focusPage() {
        const page = stack.currentItem
        const window = root.Window.window
        if (!page || !window)
            return
        root.focusOwed = QVKeys.popupHasKeys(window)
        if (root.focusOwed)
            return
        if (!QVKeys.within(page, window.activeFocusItem))
            page.forceActiveFocus()
    }

    // Tab from an item that is no stop of its own (a page that holds the keys
    // itself) goes on from it, into the page, ringed: the window would start
    // over from its first control, the sidebar's level chips.
    function tabFrom(event: KeyEvent, forward: bool) {
        const focused = root.Window.window ? root.Window.window.activeFocusItem : null
        const next = focused ? focused.nextItemInFocusChain(forward) : null
        if (!next || next === focused || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))) {
            event.accepted = false
            return
        }
        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    Keys.onTabPressed: event => root.tabFrom(event, true)
    Keys.onBacktabPressed: event => root.tabFrom(event, false)
    Keys.onEscapePressed: event => {
        if (overMore)
            stack.pop()
        else
            event.accepted = false
    }

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        id: backBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.topMargin: 8
        visible: root.overMore

        QVLinkButton {
            objectName: "moreBack"
            text: qsTr("‹ Add")
            textFont: QVType.body
            Accessible.name: qsTr("Back to Add")
            onClicked: stack.pop()
        }
    }

    StackView {
        id: stack

        objectName: "detailStack"
        onCurrentItemChanged: root.followCurrentPage()
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.top: root.overMore ? backBar.bottom : parent.top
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

        PlaceholderPage {}
    }

    Component {
        id: passivePage

        PassiveSettingsPage {}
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

        ExamPage {
            host: root.examHost
        }
    }

    Component {
        id: coursePage

        CoursePage {}
    }

    Component {
        id: dictionaryPage

        DictionaryPage {}
    }

    Component {
        id: gamesPage

        GamesPage {}
    }

    Component {
        id: readerPage

        ReaderPage {}
    }

    Component {
        id: listeningPage

        ListeningPage {}
    }

    Component {
        id: worksheetPage

        WorksheetPage {}
    }

    Component {
        id: dialoguePage

        DialoguePage {}
    }

    Component {
        id: pronunciationPage

        PronunciationPage {}
    }
    Component {
        id: writerPage

        WriterPage {}
    }
    Component {
        id: rapidPage

        RapidReviewPage {}
    }
    Component {
        id: progressPage

        StatsPage {}
    }
    Component {
        id: savedPage

        SavedItemsPage {}
    }

    Component {
        id: morePage

        MorePage {
            onOpen: section => root.open(section)
        }
    }

    Connections {
        target: root.navigator

        function onSelectionChanged() {
            root.show()
        }
        function onSectionOpened() {
            Qt.callLater(root.focusPage)
        }
    }
    // Keys left on the stack and on no page (a page going away held them)
    // go to the page shown.
    Connections {
        target: root.Window.window

        function onActiveFocusItemChanged() {
            const focused = root.Window.window.activeFocusItem
            if (QVKeys.within(stack, focused) && !QVKeys.within(stack.currentItem, focused))
                Qt.callLater(root.focusPage)
        }
    }
    Connections {
        target: root.Window.window ? root.Window.window.Overlay.overlay : null
        enabled: root.focusOwed

        function onChildrenChanged() {
            Qt.callLater(root.focusPage)
        }
    }

    Component.onCompleted: show()
}
