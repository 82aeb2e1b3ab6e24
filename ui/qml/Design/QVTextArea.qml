import QtQuick
import QtQuick.Templates as T

// A text of several lines in a rounded box, the sibling of QVTextField: the
// box grows with what is written from `minimumLines` to `maximumLines` lines,
// then scrolls, keeping the cursor in view. The text fills the whole box, so
// a press anywhere in it gives the text the keys. `area` is the text itself
// (its text, cursor and focus).
// The box keeps the keys it is given: typing never reaches a page's keys or
// shortcuts. Tab and Shift+Tab move the focus on, never typing a tab, and
// Escape goes on to what holds the box (a sheet closes).
Flickable {
    id: root

    property int minimumLines: 3
    property int maximumLines: 5
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property alias font: area.font
    readonly property alias area: area
    // The height of one line as the text lays it out.
    readonly property real lineHeight: area.contentHeight / Math.max(1, area.lineCount)

    // Whether the key is one the box keeps from what holds it.
    function keeps(event: KeyEvent): bool {
        return event.key !== Qt.Key_Escape && event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab
    }

    // Scrolls the least that shows the cursor's line, with the padding.
    function showCursor() {
        const cursor = area.cursorRectangle
        contentY = QVScroll.nearest(contentY, height, originY, contentHeight, cursor.y, cursor.height,
                                    area.bottomPadding)
    }

    implicitWidth: 240
    implicitHeight: Math.min(Math.max(area.contentHeight, minimumLines * lineHeight), maximumLines * lineHeight)
                    + area.topPadding + area.bottomPadding
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Keys.onShortcutOverride: event => {
        event.accepted = root.keeps(event) && (event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)) === 0
    }
    Keys.onPressed: event => event.accepted = root.keeps(event)

    T.TextArea.flickable: T.TextArea {
        id: area

        padding: 6
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        font: QVType.body
        color: QVColor.ink
        selectionColor: QVColor.alpha(QVColor.accent, 0.35)
        selectedTextColor: QVColor.ink
        selectByMouse: true
        placeholderTextColor: QVColor.alpha(QVColor.inkSubtle, 0.8)
        Accessible.name: placeholderText
        Keys.onTabPressed: area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        Keys.onBacktabPressed: area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        onCursorRectangleChanged: root.showCursor()
        // A window that brings the focused box into view scrolls it to its
        // top: the cursor comes back into view after it.
        onActiveFocusChanged: if (activeFocus) Qt.callLater(root.showCursor)

        background: QVFieldBox {
            z: -1
            control: area
        }

        Text {
            objectName: "placeholder"
            x: area.leftPadding
            y: area.topPadding
            width: area.width - area.leftPadding - area.rightPadding
            text: area.placeholderText
            textFormat: Text.PlainText
            font: area.font
            color: area.placeholderTextColor
            wrapMode: Text.Wrap
            visible: area.text.length === 0 && area.preeditText.length === 0
        }
    }
}
