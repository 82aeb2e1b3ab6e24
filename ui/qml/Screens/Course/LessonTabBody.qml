pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// The body of the lesson's current tab: the words (an opened word brought
// gently to the centre), the kanji, grammar or sentence-pattern cards, the
// reading card or the quiz section.
ListView {
    id: root

    required property LessonWorkspaceModel workspace

    signal pronounceRequested(string text)

    // The expanded word's row to the centre, gently (at once under reduced motion).
    function centreExpanded() {
        const row = root.workspace.expandedRow
        if (row < 0 || root.workspace.body !== LessonWorkspaceModel.VocabularyBody)
            return
        scroll.stop()
        const from = root.contentY
        // Places the row's delegate, then centres it by its own extent.
        root.positionViewAtIndex(row, ListView.Center)
        const slot = root.itemAtIndex(row)
        if (slot) {
            const top = root.originY - root.topMargin
            const bottom = root.originY + root.contentHeight + root.bottomMargin - root.height
            root.contentY = Math.max(top, Math.min(bottom, slot.y + slot.height / 2 - root.height / 2))
        }
        if (QVMotion.reduceMotion)
            return
        scroll.to = root.contentY
        root.contentY = from
        scroll.from = from
        scroll.restart()
    }

    clip: true
    spacing: 16
    topMargin: 16
    bottomMargin: 16
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: {
        switch (root.workspace.body) {
        case LessonWorkspaceModel.VocabularyBody:
            return root.workspace.vocabRows
        case LessonWorkspaceModel.KanjiBody:
            return root.workspace.kanjiCards
        case LessonWorkspaceModel.GrammarBody:
            return root.workspace.grammarCards
        case LessonWorkspaceModel.PatternsBody:
            return root.workspace.patternCards
        case LessonWorkspaceModel.ReadingBody:
            return [root.workspace.reading]
        case LessonWorkspaceModel.QuizBody:
            return 1 // the one quiz section
        }
        return null
    }

    delegate: LessonTabSlot {
        width: root.width
        workspace: root.workspace
        onPronounceRequested: text => root.pronounceRequested(text)
    }

    Connections {
        target: root.workspace

        function onExpandedVocabChanged() {
            if (root.workspace.expandedVocab.length > 0)
                Qt.callLater(root.centreExpanded)
        }
    }

    NumberAnimation {
        id: scroll

        target: root
        property: "contentY"
        duration: QVMotion.gentleDuration
        easing: QVMotion.gentle
    }
}
