import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import Tanviro.Design

// A notice about the learner's files across the top of the window: hidden
// while its text is empty, the text shown whole as plain text, and a close
// button only on a notice that may be dismissed.
TestCase {
    id: testCase

    name: "FileNotice"
    when: windowShown
    width: 700
    height: 300

    Component {
        id: windowComponent

        Window {
            readonly property FileNotice notice: notice

            width: 600
            height: 300
            visible: true

            FileNotice {
                id: notice

                width: 500
                text: ""
            }
        }
    }

    function makeNotice(text) {
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window !== null)
        window.notice.text = text
        return window.notice
    }

    SignalSpy {
        id: dismissed

        signalName: "dismissed"
    }

    function test_hiddenWhileEmptyAndTheWholeTextOnceSet() {
        const notice = makeNotice("")
        verify(!notice.visible)
        const text = "Tanviro could not read <b>your exam history</b>. Nothing was deleted: the file was kept "
                   + "under a new name: ~/.local/share/tanviro/exam_history.json.unreadable-20260301T080000000."
        notice.text = text
        verify(notice.visible)
        compare(notice.Accessible.name, text)
        const shown = findChild(notice, "noticeText")
        compare(shown.textFormat, Text.PlainText)
        // Wrapped within the notice's width, never cut: the notice grows with it.
        tryVerify(() => shown.lineCount > 1)
        tryVerify(() => notice.implicitHeight > shown.implicitHeight && shown.implicitHeight > 2 * shown.font.pixelSize)
    }

    function test_theCloseButtonDismissesWhenDismissingIsAllowed() {
        const notice = makeNotice("Tanviro cannot save.")
        dismissed.target = notice
        dismissed.clear()
        const close = findChild(notice, "dismissNotice")
        verify(close.visible)
        mouseClick(close)
        compare(dismissed.count, 1)

        notice.dismissable = false
        verify(!close.visible)
    }
}
