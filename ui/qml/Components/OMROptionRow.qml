import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One row of an answer sheet: the option's letter bubble and its text.
// `state` is "neutral", "marked", "correct", "pickedWrong", "pickedRight"
// or "missed"; the bubble and the border follow it.
QVTactileButton {
    id: root

    property int index: 0
    property string optionText
    property string rowState: "neutral"
    readonly property string letter: String.fromCharCode(65 + index)
    readonly property color tone: rowState === "correct" || rowState === "pickedRight" ? QVColor.matcha
        : rowState === "pickedWrong" ? QVColor.sakura
        : rowState === "marked" ? QVColor.accent : QVColor.inkSubtle
    readonly property bool filledBubble: rowState !== "neutral" && rowState !== "missed"

    text: optionText
    Accessible.name: letter + ". " + optionText
    implicitHeight: Math.max(48, rowLayout.implicitHeight + 20)
    implicitWidth: rowLayout.implicitWidth + 28
    // A disabled row keeps its colours: the state carries the meaning.
    opacity: rowState === "missed" ? 0.6 : 1

    background: Rectangle {
        radius: QVRadius.control
        color: root.rowState === "neutral" || root.rowState === "missed"
            ? QVColor.surface : QVColor.alpha(root.tone, 0.1)
        border.width: 1
        border.color: root.rowState === "neutral" || root.rowState === "missed"
            ? QVColor.edge : QVColor.alpha(root.tone, 0.6)

        QVFocusRing {
            control: root
        }
    }
    contentItem: Item {
        RowLayout {
            id: rowLayout

            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 12

            Rectangle {
                implicitWidth: 26
                implicitHeight: 26
                radius: 13
                color: root.filledBubble ? root.tone : "transparent"
                border.width: 1.5
                border.color: root.tone

                Text {
                    anchors.centerIn: parent
                    text: root.letter
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: root.filledBubble ? QVColor.accentInk : root.tone
                }
            }
            Text {
                Layout.fillWidth: true
                text: root.optionText
                textFormat: Text.PlainText
                font: QVType.body
                color: QVColor.ink
                wrapMode: Text.Wrap
            }
        }
    }
}
