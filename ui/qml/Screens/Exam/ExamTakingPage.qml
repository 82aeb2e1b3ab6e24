pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The answer sheet, while the exam is taken and in review: the header with
// its chips and progress, the question column (inline palette, question,
// answer rows, explanation) and the bottom bar. Ctrl+Left and Ctrl+Right go
// back and forward, F flags; the palette sheet opens from the header. While
// taking, each question puts the keyboard focus on its first answer row, so
// Tab and Space answer it.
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
                GridLayout {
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

    function focusFirstOption() {
        const focused = Window.activeFocusItem
        // A text field keeps the keys it has.
        if (screen.phase !== ExamScreenModel.Taking || (focused && "cursorPosition" in focused))
            return
        const first = answers.itemAt(0)
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    Connections {
        target: root.store

        function onCurrentIndexChanged() {
            Qt.callLater(root.focusFirstOption)
        }
        function onQuestionsChanged() {
            Qt.callLater(root.focusFirstOption)
        }
    }
    Component.onCompleted: Qt.callLater(focusFirstOption)

    Shortcut {
        sequence: "Ctrl+Left"
        enabled: root.keysActive
        autoRepeat: false
        onActivated: root.store.prev()
    }
    Shortcut {
        sequence: "Ctrl+Right"
        enabled: root.keysActive
        autoRepeat: false
        onActivated: root.screen.goForward()
    }
    Shortcut {
        sequence: "F"
        enabled: root.keysActive
        autoRepeat: false
        onActivated: root.store.toggleFlag()
    }
}
