import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The multiple-choice quiz on one card: the prompt (expression, reading,
// listen) and the answer rows, 8 apart, in the states it is given. It shows
// what the review stage gives it: the session's current card, or a card
// that has left, as it was.
ColumnLayout {
    id: root

    property var card: ({})
    property var options: []
    // The state of each row: "neutral", "pickedRight", "pickedWrong",
    // "correct" or "missed".
    property var rowStates: []
    readonly property string expression: card.expression || ""
    readonly property string reading: card.reading || ""

    signal picked(int index)
    signal listenRequested

    // The answer row of the option at `index`.
    function optionRow(index: int): Item {
        return optionRows.itemAt(index)
    }

    objectName: "quizPanel"
    spacing: 16

    QVPaperCard {
        Layout.fillWidth: true
        implicitHeight: prompt.implicitHeight + 48
        radius: 10

        ColumnLayout {
            id: prompt

            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 8

            Text {
                objectName: "quizExpression"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.expression
                textFormat: Text.PlainText
                font.family: QVType.japaneseSerif
                font.pixelSize: 44
                font.weight: Font.Medium
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 22
                color: QVColor.ink
            }
            Text {
                objectName: "quizReading"
                visible: root.reading.length > 0 && root.reading !== root.expression
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.reading
                textFormat: Text.PlainText
                font: QVType.body
                color: QVColor.inkSubtle
            }
            QVLinkButton {
                objectName: "quizListen"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Listen")
                symbol: "speaker.wave.2.fill"
                Accessible.name: qsTr("Listen to %1").arg(root.expression)
                textFont: QVType.micro
                tint: QVColor.action
                onClicked: root.listenRequested()
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Choose the correct meaning")
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
    }

    // The rows keep the room of the mark a pick shows, so a pick moves none
    // of them.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            id: optionRows

            model: root.options

            OMROptionRow {
                id: row

                objectName: "quiz-option-" + model.index
                Layout.fillWidth: true
                index: model.index
                optionText: modelData
                inset: 12
                symbolRoom: true
                rowState: root.rowStates[row.index] ?? "neutral"
                onClicked: root.picked(row.index)
            }
        }
    }
}
