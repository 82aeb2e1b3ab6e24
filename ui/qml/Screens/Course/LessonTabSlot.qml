import QtQuick
import Tanviro

// One entry of the lesson's tab body, made for the body on show when it
// was made: a word row, a kanji, grammar, pattern or reading card, or the
// quiz section. The card stands centred, at most 760 wide.
Item {
    id: slot

    required property int index
    required property var model
    required property LessonWorkspaceModel workspace
    // Taken once: when the tab changes the list makes new entries, and an
    // entry never turns into another kind in between.
    property int kind: LessonWorkspaceModel.NoBody

    signal pronounceRequested(string text)

    implicitHeight: loader.item ? loader.item.implicitHeight : 0
    Component.onCompleted: kind = workspace.body

    Loader {
        id: loader

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(760, slot.width - 32)
        height: item ? item.implicitHeight : 0
        sourceComponent: {
            switch (slot.kind) {
            case LessonWorkspaceModel.VocabularyBody:
                return vocabRow
            case LessonWorkspaceModel.KanjiBody:
                return kanjiCard
            case LessonWorkspaceModel.GrammarBody:
                return grammarCard
            case LessonWorkspaceModel.PatternsBody:
                return patternCard
            case LessonWorkspaceModel.ReadingBody:
                return readingCard
            case LessonWorkspaceModel.QuizBody:
                return quizSection
            }
            return null
        }
    }

    Component {
        id: vocabRow

        VocabRow {
            wordId: slot.model.wordId
            expression: slot.model.expression
            reading: slot.model.reading
            meaning: slot.model.meaning
            hanViet: slot.model.hanViet
            exampleJa: slot.model.exampleJa
            exampleVi: slot.model.exampleVi
            mnemonic: slot.model.mnemonic
            imageUrl: slot.model.imageUrl
            expanded: slot.model.expanded
            positionText: slot.model.positionText
            canPrevious: slot.model.canPrevious
            canNext: slot.model.canNext
            card: slot.model.card
            onOpenRequested: slot.workspace.expand(wordId)
            onCloseRequested: slot.workspace.collapse()
            onJumpRequested: step => slot.workspace.vocabJump(step, slot.index)
            onSpeakRequested: text => slot.workspace.speak(text)
            onPronounceRequested: text => slot.pronounceRequested(text)
        }
    }
    Component {
        id: kanjiCard

        LessonKanjiCard {
            card: slot.model.modelData
            onBreakDownRequested: ch => slot.workspace.lookUpKanji(ch)
        }
    }
    Component {
        id: grammarCard

        LessonGrammarCard {
            objectName: "lesson-grammar-" + slot.index
            card: slot.model.modelData
            onSpeakRequested: text => slot.workspace.speak(text)
        }
    }
    Component {
        id: patternCard

        SentencePatternCard {
            objectName: "lesson-pattern-" + slot.index
            card: slot.model.modelData
            onSpeakRequested: text => slot.workspace.speak(text)
        }
    }
    Component {
        id: readingCard

        LessonReadingCard {
            objectName: "lesson-reading"
            card: slot.model.modelData
            onSpeakRequested: text => slot.workspace.speak(text)
        }
    }
    Component {
        id: quizSection

        LessonQuizSection {
            workspace: slot.workspace
        }
    }
}
