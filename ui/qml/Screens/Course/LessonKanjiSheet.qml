import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The detail sheet of the kanji a lesson card looked up: a stack of its own
// holding a new detail page for each kanji shown (so its replay count starts
// at 0). It opens when the workspace's kanjiDetail is set; Close or Escape
// closes it and clears kanjiDetail.
QVSheet {
    id: root

    required property LessonWorkspaceModel workspace
    readonly property alias stack: stack

    function follow() {
        const kanji = root.workspace.kanjiDetail
        if (Object.keys(kanji).length === 0) {
            root.close()
            return
        }
        stack.clear(StackView.Immediate)
        stack.push(detailPage, { kanji: kanji }, StackView.Immediate)
        if (!root.opened)
            root.open()
        stack.currentItem.forceActiveFocus()
    }

    objectName: "lessonKanjiSheet"
    parent: Overlay.overlay
    closeName: "kanjiSheetClose"
    width: Math.min(720, (parent ? parent.width : 800) - 80)
    height: (parent ? parent.height : 700) - 80
    padding: 16
    onClosed: {
        root.workspace.closeKanjiDetail()
        stack.clear(StackView.Immediate)
    }

    StackView {
        id: stack

        objectName: "kanjiSheetStack"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
    }

    Connections {
        target: root.workspace

        function onKanjiDetailChanged() {
            root.follow()
        }
    }

    Component {
        id: detailPage

        KanjiDetailPage {}
    }
}
