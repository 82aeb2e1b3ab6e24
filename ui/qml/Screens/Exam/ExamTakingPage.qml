pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro
import Tanviro.Design

// The answer sheet, while the exam is taken and in review: the header with
// its chips and progress, the question column (inline palette, question,
// answer rows, explanation) and the bottom bar. Ctrl+Left and Ctrl+Right go
// back and forward, F flags; the palette sheet opens from the header. While
// taking, each question puts the keyboard on its answers. A question reached
// with the keys (these shortcuts, or a ringed button or cell pressed) rings
// its first answer, which Space answers; one reached with the mouse rings
// none and leaves Space and Return to nothing, since an answer is graded at
// once: Tab rings the first answer.
Item {
    id: root

    required property ExamScreenModel screen
    readonly property ExamStore store: screen.store
    readonly property bool keysActive: !screen.showSheet && !screen.showSubmitConfirm
    // An answer graded at once shows its explanation under the answers:
    // the column scrolls to it.
    readonly property bool explained: screen.explanationShown

    onExplainedChanged: {
        if (explained && screen.phase === ExamScreenModel.Taking)
            Qt.callLater(revealExplanation)
    }

    objectName: "examTakingPage"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ExamTakingHeader {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 8
            screen: root.screen
        }
        // The question column. Where it holds more than the room left, its
        // scroll bar is drawn from the first frame, so that an answer cut at
        // the foot is not taken for the whole; elsewhere there is none. The
        // bar is shown or hidden, never faded: while the column is first laid
        // out it is taller for a moment, and a bar faded out would linger.
        ScrollView {
            id: scroll

            objectName: "examQuestionColumn"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            // The column 24 below the top, as it stands 24 in from each side,
            // and 8 under the answers, as between their rows: the bottom bar
            // keeps its own room.
            contentHeight: questionColumn.implicitHeight + 32
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            ScrollBar.vertical.visible: availableHeight > 0 && contentHeight > availableHeight

            ColumnLayout {
                id: questionColumn

                x: 24
                y: 24
                width: scroll.availableWidth - 48
                spacing: 24

                InlineQuestionPalette {
                    Layout.fillWidth: true
                    visible: root.store.questionTotal > 0
                    screen: root.screen
                }
                ExamQuestionCard {
                    Layout.fillWidth: true
                    visible: root.screen.hasQuestion
                    screen: root.screen
                }
                // Holds the keys, ringing no answer, while the question was
                // reached with the mouse: Tab goes on from it to the first
                // answer.
                GridLayout {
                    id: answerGrid

                    objectName: "examAnswerGrid"
                    Layout.fillWidth: true
                    visible: root.screen.hasQuestion
                    columns: 2
                    columnSpacing: 8
                    rowSpacing: 8

                    Repeater {
                        id: answers

                        // By count: the rows stay from question to question
                        // and take the new texts and states.
                        model: root.screen.options.length

                        // Focus given to the option goes to its row.
                        FocusScope {
                            id: option

                            required property int index

                            objectName: "exam-option-" + index
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredWidth: 10
                            implicitHeight: row.implicitHeight

                            OMROptionRow {
                                id: row

                                anchors.fill: parent
                                focus: true
                                index: option.index
                                optionText: root.screen.options[option.index] ?? ""
                                rowState: root.screen.optionStates[option.index] ?? "neutral"
                                onClicked: root.screen.answer(option.index)
                            }
                        }
                    }
                }
                ExamExplanation {
                    id: explanation

                    Layout.fillWidth: true
                    visible: root.screen.explanationShown
                    screen: root.screen
                    // Its texts wrap once it has its width, and the answers
                    // above it may grow as they take their marks: a card that
                    // grows or moves after the first reveal is brought into
                    // view again.
                    function revealAgain() {
                        if (root.explained && root.screen.phase === ExamScreenModel.Taking)
                            Qt.callLater(root.revealExplanation)
                    }

                    onHeightChanged: revealAgain()
                    onYChanged: revealAgain()
                }
            }
        }
        ExamBottomBar {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 12
            screen: root.screen
        }
    }

    // Another question opens the column at its top.
    OpensAtTop {
        flickable: scroll.contentItem
        key: String(root.store.currentIndex)
    }

    QuestionPaletteSheet {
        id: sheet

        parent: Overlay.overlay
        screen: root.screen
    }

    function revealExplanation() {
        if (!explanation.visible)
            return
        questionColumn.ensurePolished()
        QVScroll.reveal(scroll.contentItem, explanation, 24)
    }

    // Puts the keyboard on the question's answers: on the first, ringed, when
    // the question was reached with the keys; else on the grid, no answer
    // ringed.
    function focusAnswers(byKeys: bool) {
        const focused = Window.activeFocusItem
        // A text field keeps the keys it has.
        if (screen.phase !== ExamScreenModel.Taking || (focused && "cursorPosition" in focused))
            return
        const first = answers.itemAt(0)
        if (!byKeys || !first) {
            answerGrid.forceActiveFocus()
            return
        }
        first.forceActiveFocus(Qt.TabFocusReason)
        // The rows stay from question to question: the first may still hold
        // the keys from the last one (answered there, and given the focus
        // back as its new question frees it), and a row that already has
        // the focus keeps the reason it was given then.
        const row = Window.activeFocusItem as T.Control
        if (row)
            row.focusReason = Qt.TabFocusReason
    }

    // Set while a shortcut of the page moves to another question.
    property bool movingByShortcut: false

    function moveByShortcut(move) {
        movingByShortcut = true
        move()
        movingByShortcut = false
    }

    // Whether the question now coming was reached with the keys: by a
    // shortcut of the page, or by the control that moved to it showing its
    // ring (pressed with Space or Return). Read as the question changes,
    // while that control still holds the keys.
    function reachedByKeys(): bool {
        const control = Window.activeFocusItem as T.Control
        return movingByShortcut || (control !== null && control.visualFocus)
    }

    Connections {
        target: root.store

        function onCurrentIndexChanged() {
            Qt.callLater(root.focusAnswers, root.reachedByKeys())
        }
        function onQuestionsChanged() {
            Qt.callLater(root.focusAnswers, root.reachedByKeys())
        }
    }
    Component.onCompleted: Qt.callLater(focusAnswers, false)

    Shortcut {
        sequence: "Ctrl+Left"
        enabled: root.keysActive
        autoRepeat: false
        onActivated: root.moveByShortcut(() => root.store.prev())
    }
    Shortcut {
        sequence: "Ctrl+Right"
        enabled: root.keysActive
        autoRepeat: false
        onActivated: root.moveByShortcut(() => root.screen.goForward())
    }
    Shortcut {
        sequence: "F"
        enabled: root.keysActive
        autoRepeat: false
        onActivated: root.store.toggleFlag()
    }
}
