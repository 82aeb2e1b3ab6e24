import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One row of an answer sheet, the same in every multiple-choice question: the
// option's letter bubble, its text and, once graded, a tick or a cross.
// `rowState` is "neutral", "marked", "correct", "pickedWrong", "pickedRight"
// or "missed"; the caller chooses it and what a click does. The four graded
// states take no clicks. "missed" looks like "neutral"; "correct" like
// "pickedRight".
QVTactileButton {
    id: root

    property int index: 0
    property string optionText
    property string rowState: "neutral"
    // The room around the bubble and the text.
    property real inset: 16
    // Keeps the symbol's room while no symbol shows, so that the text keeps
    // its lines when the row is graded.
    property bool symbolRoom: false
    readonly property string letter: String.fromCharCode(65 + index)
    readonly property bool graded: rowState !== "neutral" && rowState !== "marked"

    // Fills, borders and trailing symbols by state; an unknown state is neutral.
    readonly property var looks: ({
        neutral: {
            bubble: QVColor.alpha(QVColor.inkSubtle, 0.25), letter: QVColor.ink, fill: QVColor.surface,
            border: QVColor.alpha(QVColor.inkSubtle, 0.2), symbol: "", tint: QVColor.ink
        },
        marked: {
            bubble: QVColor.navy, letter: QVColor.white, fill: QVColor.alpha(QVColor.action, 0.14),
            border: QVColor.action, symbol: "", tint: QVColor.ink
        },
        correct: {
            bubble: QVColor.matcha, letter: QVColor.white, fill: QVColor.alpha(QVColor.matcha, 0.18),
            border: QVColor.matcha, symbol: "checkmark.circle.fill", tint: QVColor.matcha
        },
        pickedWrong: {
            bubble: QVColor.sakura, letter: QVColor.white, fill: QVColor.alpha(QVColor.sakura, 0.14),
            border: QVColor.sakura, symbol: "xmark.circle.fill", tint: QVColor.sakura
        }
    })
    readonly property var look: rowState === "pickedRight" ? looks.correct
        : rowState === "missed" ? looks.neutral
        : looks[rowState] ?? looks.neutral

    objectName: "omr-option-" + index
    text: optionText
    Accessible.name: letter + ". " + optionText
    enabled: !graded
    // A graded row keeps its colours: the state carries the meaning.
    opacity: pressed ? 0.85 : 1
    implicitWidth: rowLayout.implicitWidth + 2 * inset
    implicitHeight: rowLayout.implicitHeight + 2 * inset

    background: Rectangle {
        radius: QVRadius.control
        color: root.look.fill
        border.width: 1
        border.color: root.look.border

        QVFocusRing {
            control: root
        }
    }
    contentItem: Item {
        RowLayout {
            id: rowLayout

            anchors.fill: parent
            anchors.margins: root.inset
            spacing: 16

            Rectangle {
                objectName: "omrBubble"
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 32
                implicitHeight: 32
                radius: 16
                color: root.look.bubble

                Text {
                    anchors.centerIn: parent
                    text: root.letter
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.body.pixelSize
                    font.weight: Font.Bold
                    color: root.look.letter
                }
            }
            Text {
                objectName: "omrText"
                Layout.fillWidth: true
                text: root.optionText
                textFormat: Text.PlainText
                font: QVType.answer
                color: QVColor.ink
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            QVIcon {
                objectName: "omrSymbol"
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: size
                visible: root.symbolRoom || root.look.symbol.length > 0
                symbol: root.look.symbol
                color: root.look.tint
            }
        }
    }
}
