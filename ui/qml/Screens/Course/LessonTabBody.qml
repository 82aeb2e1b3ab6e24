pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// The body of the lesson's current tab. The vocabulary tab lists the words,
// an opened word brought gently to the centre; the other tabs' bodies are
// empty for now.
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
    model: root.workspace.body === LessonWorkspaceModel.VocabularyBody ? root.workspace.vocabRows : null

    delegate: Item {
        id: slot

        required property int index
        required property var model

        width: root.width
        implicitHeight: row.implicitHeight

        VocabRow {
            id: row

            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(760, slot.width - 32)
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
            onOpenRequested: root.workspace.expand(wordId)
            onCloseRequested: root.workspace.collapse()
            onJumpRequested: step => root.workspace.vocabJump(step, slot.index)
            onSpeakRequested: text => root.workspace.speak(text)
            onPronounceRequested: text => root.pronounceRequested(text)
        }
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
