pragma ComponentBehavior: Bound

import QtQuick
import Tanviro.Design

// A figure whose changed digits roll to the new value: each digit that
// differs from the one it replaces (the digits matched from the right) moves
// up and out while the new one comes in from below, both fading; the digits
// that stay do not move, and the figure's width follows. At rest the figure
// is one plain text, as any other figure. The first value is
// drawn at rest, and so is a change while the figure is hidden or under
// reduced motion, and the value that replaces a placeholder.
Item {
    id: root

    property string text
    property font font: QVType.body
    property color color: QVColor.ink
    // The first value stands in for one still being counted: the value
    // that replaces it is drawn at rest.
    property bool placeholder: false

    // The character `position` places from the right of `figure`; empty past
    // its start.
    function digitAt(figure: string, position: int): string {
        return position < figure.length ? figure.charAt(figure.length - 1 - position) : ""
    }

    implicitWidth: roll.running ? digits.width : whole.implicitWidth
    implicitHeight: whole.implicitHeight
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    Component.onCompleted: {
        shown.from = root.text
        shown.to = root.text
        shown.completed = true
    }
    onTextChanged: {
        if (!shown.completed || root.text === shown.to)
            return
        roll.stop()
        const rolls = !(root.placeholder && !shown.changed) && root.visible && !QVMotion.reduceMotion
        shown.changed = true
        shown.from = rolls ? shown.to : root.text
        shown.to = root.text
        shown.progress = rolls ? 0 : 1
        if (rolls)
            roll.start()
    }

    QtObject {
        id: shown

        // The figure rolled away from and the one rolled to; the same at rest.
        property string from
        property string to
        // How far the roll has come: 0 at its start, 1 at rest (a little
        // past 1 as the spring overshoots).
        property real progress: 1
        property bool completed: false
        property bool changed: false
    }

    FontMetrics {
        id: metrics

        font: root.font
    }

    // The figure at rest.
    Text {
        id: whole

        visible: !roll.running
        text: shown.to
        textFormat: Text.PlainText
        font: root.font
        color: root.color
    }

    NumberAnimation {
        id: roll

        target: shown
        property: "progress"
        from: 0
        to: 1
        duration: QVMotion.gentleDuration
        easing: QVMotion.gentle
        onStopped: {
            shown.progress = 1
            shown.from = shown.to
        }
    }

    // The figure while it rolls, a slot for each digit.
    Row {
        id: digits

        visible: roll.running

        Repeater {
            model: Math.max(shown.from.length, shown.to.length)

            Item {
                id: slot

                required property int index
                // Counted from the right, where the figures line up.
                readonly property int position: Math.max(shown.from.length, shown.to.length) - 1 - index
                readonly property string leaving: root.digitAt(shown.from, position)
                readonly property string coming: root.digitAt(shown.to, position)
                readonly property bool changes: leaving !== coming
                readonly property real leavingWidth: metrics.advanceWidth(leaving)
                readonly property real comingWidth: metrics.advanceWidth(coming)

                width: changes ? leavingWidth + (comingWidth - leavingWidth) * Math.min(1, shown.progress)
                               : comingWidth
                height: root.height

                Text {
                    objectName: "leavingDigit"
                    visible: slot.changes
                    y: -root.height * shown.progress
                    opacity: 1 - shown.progress
                    text: slot.leaving
                    textFormat: Text.PlainText
                    font: root.font
                    color: root.color
                }
                Text {
                    objectName: "comingDigit"
                    y: slot.changes ? root.height * (1 - shown.progress) : 0
                    opacity: slot.changes ? shown.progress : 1
                    text: slot.coming
                    textFormat: Text.PlainText
                    font: root.font
                    color: root.color
                }
            }
        }
    }
}
