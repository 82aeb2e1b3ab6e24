import QtQuick
import Tanviro
import Tanviro.Design

// Where the selected word's card stands: it opens downwards from the top
// edge with a fade when a word is selected and closes the same way when the
// selection is cleared (a fade alone under reduced motion). Another word
// takes the open card over at once.
Item {
    id: root

    required property AnnotatedTextModel annotations
    readonly property bool open: Object.keys(annotations.detail).length > 0
    // The word shown: the selected one, and the last one while closing.
    property var shownWord: ({})

    implicitHeight: open ? card.implicitHeight : 0
    clip: true
    visible: open || card.opacity > 0

    onOpenChanged: if (open) shownWord = annotations.detail
    Connections {
        target: root.annotations
        function onDetailChanged() {
            if (root.open)
                root.shownWord = root.annotations.detail
        }
    }

    Behavior on implicitHeight {
        enabled: !QVMotion.reduceMotion
        NumberAnimation {
            duration: QVMotion.selectionDuration
            easing.type: Easing.InOutQuad
        }
    }

    AnnotatedWordCard {
        id: card

        width: root.width
        y: QVMotion.reduceMotion ? 0 : root.height - implicitHeight
        opacity: root.open ? 1 : 0
        word: root.shownWord
        saved: root.annotations.detailSaved
        onListenClicked: root.annotations.speak(root.annotations.selected)
        onSaveClicked: root.annotations.toggleSave(root.annotations.selected)

        Behavior on opacity {
            NumberAnimation {
                duration: QVMotion.selectionDuration
                easing.type: Easing.InOutQuad
            }
        }
    }
}
