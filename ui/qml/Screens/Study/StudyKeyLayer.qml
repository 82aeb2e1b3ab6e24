import QtQuick
import Tanviro

// The review stage's keys, the only owner of Space and 1 to 4 while it
// shows (but a control that the keys reached, its focus ring shown, takes
// Space itself): r speaks, Ctrl+Z undoes; in flash-card mode Space turns the
// card and, once turned, 1 to 4 grade it; in the quiz the digits pick an
// option until one is picked. Each key exists only while it applies, so a
// held key acts once.
Item {
    id: root

    required property StudyStore store
    required property StudyScreenModel screen
    property bool active: true

    readonly property bool quiz: store.mode === "quiz"
    readonly property bool reviewing: store.phase === "reviewing"

    Shortcut {
        sequence: "R"
        enabled: root.active
        autoRepeat: false
        onActivated: root.screen.speakCurrentCard()
    }
    Shortcut {
        sequence: "Ctrl+Z"
        enabled: root.active && root.store.canUndo
        autoRepeat: false
        onActivated: root.screen.undo()
    }
    Shortcut {
        sequence: "Space"
        enabled: root.active && !root.quiz && root.reviewing && !root.store.revealed
        autoRepeat: false
        onActivated: root.screen.reveal()
    }
    Repeater {
        model: 4

        Item {
            required property int index

            Shortcut {
                sequence: String(index + 1)
                enabled: root.active && root.reviewing && (root.quiz
                    ? root.store.quizPicked < 0 && index < root.store.quizOptions.length
                    : root.store.revealed)
                autoRepeat: false
                onActivated: root.quiz ? root.store.pickQuizOption(index) : root.screen.rate(index + 1)
            }
        }
    }
}
