import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The review stage: the top bar and progress, the current card (the flash
// card, or the quiz in multiple-choice mode), and under it the rating bar
// and key hint once the card is turned, or the "Flip card" button before.
// The bar always keeps its place in the window: a card taller than the space
// left shrinks to it, and its back scrolls; a quiz taller than it scrolls.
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
    readonly property alias ratingBar: ratingBar

    signal removeRequested
    signal lessonPickerRequested
    signal pronounceRequested(string text)

    objectName: "reviewStage"

    StudyKeyLayer {
        store: root.store
        screen: root.screen
        active: root.visible && root.keysActive
    }

    ColumnLayout {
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
                store: root.store
                screen: root.screen
                sealShown: root.sealShown
                onPronounceRequested: text => root.pronounceRequested(text)
            }
        }
        // The quiz, centred in the room under the bar; where it needs more,
        // it scrolls, each card's from its top, and an option picked (by its
        // digit too) comes into view.
        Flickable {
            id: quizScroll

            objectName: "quizScroll"
            visible: root.quiz
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: Math.max(height, quizLoader.height)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // Shown whenever there is more quiz than room (once the room is
            // laid out: a bar shown for a moment fades only after a while).
            ScrollBar.vertical: ScrollBar {
                policy: quizScroll.height > 0 && quizScroll.contentHeight > quizScroll.height
                        ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            Loader {
                id: quizLoader

                objectName: "quizLoader"
                x: (quizScroll.width - width) / 2
                y: (quizScroll.contentHeight - height) / 2
                width: Math.min(560, quizScroll.width - 32)
                height: item ? item.implicitHeight : 0
                active: root.hasCard && root.quiz
                sourceComponent: QuizPanel {
                    store: root.store
                    screen: root.screen
                }
            }
            Connections {
                target: root.store

                function onQuizPickedChanged() {
                    const row = quizLoader.item && root.store.quizPicked >= 0
                        ? quizLoader.item.optionRow(root.store.quizPicked) : null
                    if (row)
                        QVScroll.reveal(quizScroll, row, 8)
                }

                function onCurrentItemKeyChanged() {
                    quizScroll.contentY = 0
                }
            }
        }
        Item {
            visible: !root.quiz
            Layout.fillHeight: true
        }
        ColumnLayout {
            objectName: "gradeArea"
            // Part of the card's place: no card, nothing to grade.
            visible: root.hasCard && !root.quiz && root.store.revealed
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumHeight: implicitHeight
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 0

            RatingBar {
                id: ratingBar

                objectName: "ratingBar"
                Layout.fillWidth: true
                keysEnabled: false
                enabled: root.store.revealed
                previews: root.store.intervalPreviews
                onRated: grade => root.screen.rate(grade)
            }
            Text {
                objectName: "keyHint"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 12
                text: qsTr("Space flip · 1–4 rate · R pronunciation · Ctrl+Z undo")
                font: QVType.micro
                color: QVColor.alpha(QVColor.inkSubtle, 0.7)
            }
        }
        QVPrimaryButton {
            objectName: "flipButton"
            visible: !root.quiz && !root.store.revealed
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumHeight: implicitHeight
            text: qsTr("Flip card")
            onClicked: root.screen.reveal()
        }
    }

    Component.onDestruction: {
        if (root.screen)
            root.screen.stageHidden()
    }
}
