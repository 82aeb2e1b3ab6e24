import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The Study section: the master list's column on the left and, on the
// right, what the session's phase calls for: the deck picker while idle, the
// review stage while reviewing, the summary at the end. The page never owns
// the session: the window's StudySessionHost does.
Item {
    id: root

    required property StudySessionHost host
    property WindowNavigator navigator
    // Set by the section stack; unused here.
    property string section: "study"
    readonly property StudyStore store: host.store
    readonly property StudyScreenModel screen: host.screen
    readonly property string phase: store.phase
    readonly property alias detail: detail
    readonly property alias removeDialog: removeDialog

    objectName: "page-study"

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // The study master list: the deck, filtered, searched and sorted.
        Loader {
            id: masterListSlot

            objectName: "masterListSlot"
            Layout.preferredWidth: 310
            Layout.fillHeight: true
            visible: item !== null
            sourceComponent: StudyMasterList {
                store: root.store
                screen: root.screen
            }
        }
        Rectangle {
            visible: masterListSlot.visible
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: QVColor.edge
        }
        Loader {
            id: detail

            objectName: "studyDetail"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.phase === "reviewing" ? stage : root.phase === "summary" ? summary : picker
            opacity: 1
            onSourceComponentChanged: fadeIn.restart()
            // The keys need a focus in the window: a control that left with
            // the previous page leaves none.
            onLoaded: keys.claim(false)

            NumberAnimation {
                id: fadeIn

                target: detail
                property: "opacity"
                from: 0.4
                to: 1
                duration: 200
                easing.type: Easing.InOutQuad
            }
        }
    }

    Component {
        id: picker

        DeckPicker {
            screen: root.screen
            lessonPickerOpen: lessonPicker.visible
            onLessonPickerRequested: lessonPicker.open()
        }
    }

    Component {
        id: stage

        ReviewStage {
            store: root.store
            screen: root.screen
            sealShown: !sealTravel.running
            keysActive: !removeDialog.visible && !lessonPicker.visible
            onRemoveRequested: removeDialog.open()
            onLessonPickerRequested: lessonPicker.open()
            onPronounceRequested: text => {
                AppModel.pronunciationSeed = text
                if (root.navigator)
                    root.navigator.go("pronunciation")
            }
        }
    }

    Component {
        id: summary

        SessionSummaryPage {
            store: root.store
            screen: root.screen
        }
    }

    // The seal travels from the deck picker's corner to the first card.
    QVHanko {
        id: sealProxy

        objectName: sealTravel.running ? "sealProxy" : ""
        visible: sealTravel.running
        glyph: "学"
        z: 10
    }
    ParallelAnimation {
        id: sealTravel

        NumberAnimation {
            id: travelX

            target: sealProxy
            property: "x"
            duration: 450
            easing: QVMotion.gentle
        }
        NumberAnimation {
            id: travelY

            target: sealProxy
            property: "y"
            duration: 450
            easing: QVMotion.gentle
        }
        NumberAnimation {
            target: sealProxy
            property: "size"
            from: 30
            to: 22
            duration: 450
            easing: QVMotion.gentle
        }
    }

    function startSealTravel() {
        const stage = detail.item
        const card = stage && stage.card ? stage.card : null
        if (QVMotion.reduceMotion || !card)
            return
        const target = card.front.seal.mapToItem(root, 0, 0)
        travelX.from = detail.x + detail.width - 16 - 30
        travelY.from = detail.y + 16
        travelX.to = target.x - card.slideX
        travelY.to = target.y
        sealProxy.size = 30
        sealTravel.restart()
    }

    property string shownPhase
    onPhaseChanged: {
        if (shownPhase === "idle" && phase === "reviewing")
            Qt.callLater(startSealTravel)
        else if (phase !== "reviewing")
            sealTravel.stop()
        // A control clicked before the session (a filter chip) takes no key
        // meant for its summary.
        if (phase === "summary")
            keys.takeFromClicked()
        shownPhase = phase
    }

    // The lesson picker of the deck picker and of the session's top bar: a
    // lesson picked starts a session over its cards, titled with the lesson.
    LessonPickerSheet {
        id: lessonPicker

        level: AppModel.selectedLevel
        onPicked: (lessonNo, deck) => root.screen.pickLesson(lessonNo, deck)
    }

    RemoveCardDialog {
        id: removeDialog

        objectName: "removeCardDialog"
        expression: root.store.currentCard.expression || ""
        onAccepted: root.screen.deleteCurrent()
    }

    // The content-report sheet host: shown while screen.reportCardTarget holds a card.
    Loader {
        id: reportSheetSlot

        objectName: "reportSheetSlot"
        active: (root.screen.reportCardTarget.itemKey || "").length > 0
        sourceComponent: ContentReportSheet {
            card: root.screen.reportCardTarget
            onClosed: root.screen.clearReportTarget()
            Component.onCompleted: open()
        }
    }

    // The page holds the study keys: it takes the keyboard as it comes on
    // screen, however it was opened.
    PageFocus {
        id: keys

        page: root
    }

    StackView.onActivated: keys.claim(true)
    Component.onCompleted: {
        screen.wireSession()
        Qt.callLater(keys.claim, false)
        shownPhase = phase
    }
}
