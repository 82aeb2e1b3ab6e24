import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The review stage: the top bar and progress, the current card (the flash
// card, or the quiz in multiple-choice mode), and under it the rating bar
// and key hint once the card is turned, or the "Flip card" button before
// (after a grade, once the leaving bar has gone).
// The bar always keeps its place in the window: a card taller than the space
// left shrinks to it, and its back scrolls; a quiz taller than it scrolls.
// A card, or a quiz, that leaves slides out past the stage's edge, where it
// is cut off rather than drawn over the list beside it.
// Its key layer owns Space and 1 to 4; leaving the screen silences speech
// and stops auto-play.
Item {
    id: root

    required property StudyStore store
    required property StudyScreenModel screen
    property bool sealShown: true
    // Off while a dialog covers the stage.
    property bool keysActive: true
    readonly property bool quiz: store.mode === "quiz"
    readonly property bool hasCard: store.currentItemKey.length > 0
    readonly property alias card: flipLoader.item
    readonly property alias ratingBar: grades.ratingBar

    signal removeRequested
    signal lessonPickerRequested
    signal pronounceRequested(string text)

    objectName: "reviewStage"
    clip: true

    StudyKeyLayer {
        store: root.store
        screen: root.screen
        active: root.visible && root.keysActive
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        spacing: 16

        StudyTopBar {
            Layout.fillWidth: true
            Layout.minimumHeight: implicitHeight
            store: root.store
            screen: root.screen
            onRemoveRequested: root.removeRequested()
            onLessonPickerRequested: root.lessonPickerRequested()
        }
        Item {
            visible: !root.quiz
            Layout.fillHeight: true
        }
        Loader {
            id: flipLoader

            objectName: "flipLoader"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.fillHeight: true
            Layout.preferredHeight: item ? item.implicitHeight : 0
            Layout.maximumHeight: Layout.preferredHeight
            Layout.minimumHeight: Math.min(Layout.preferredHeight, 160)
            visible: !root.quiz
            active: root.hasCard && !root.quiz
            sourceComponent: FlipCard {
                placeY: flipLoader.y
                store: root.store
                screen: root.screen
                sealShown: root.sealShown
                onPronounceRequested: text => root.pronounceRequested(text)
            }
        }
        Loader {
            objectName: "quizLoader"
            visible: root.quiz
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: root.hasCard && root.quiz
            sourceComponent: QuizStage {
                store: root.store
                screen: root.screen
            }
        }
        Item {
            visible: !root.quiz
            Layout.fillHeight: true
        }
        // The room of the rating bar and the key hint, drawn over it.
        Item {
            id: gradePlace

            objectName: "gradeArea"
            // Part of the card's place: no card, nothing to grade.
            visible: root.hasCard && !root.quiz && root.store.revealed
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumHeight: implicitHeight
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            implicitHeight: grades.implicitHeight
        }
        // Its place lies under the rating bar's: after a grade it comes in
        // once the leaving bar is gone.
        QVPrimaryButton {
            objectName: "flipButton"
            visible: !root.quiz && !root.store.revealed
            opacity: grades.visible ? 0 : 1
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumHeight: implicitHeight
            text: qsTr("Flip card")
            onClicked: root.screen.reveal()

            Behavior on opacity {
                NumberAnimation {
                    duration: QVMotion.reduceMotion ? 0 : QVMotion.phaseDuration
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    StudyGradeArea {
        id: grades

        store: root.store
        screen: root.screen
        shown: gradePlace.visible
        x: column.x + gradePlace.x
        y: column.y + gradePlace.y
        width: gradePlace.width
        travel: root.height - y
    }

    Component.onDestruction: {
        if (root.screen)
            root.screen.stageHidden()
    }
}
