import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// A game's end panel on a paper card: the closing heading, the result and
// a button that starts a new game.
QVPaperCard {
    id: root

    property string heading
    property color headingColour: QVColor.accent
    property string score
    property string line
    property string replayName
    property string replayText

    signal replay

    radius: QVRadius.card
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 24

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: root.heading
            textFormat: Text.PlainText
            font: QVType.display
            color: root.headingColour
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 4

            Text {
                objectName: "gameSummaryScore"
                Layout.alignment: Qt.AlignHCenter
                visible: root.score.length > 0
                text: root.score
                textFormat: Text.PlainText
                font: QVType.glyph
                color: QVColor.ink
            }
            Text {
                objectName: "gameSummaryLine"
                Layout.alignment: Qt.AlignHCenter
                text: root.line
                textFormat: Text.PlainText
                font: root.score.length > 0 ? QVType.note : QVType.body
                color: root.score.length > 0 ? QVColor.inkSubtle : QVColor.ink
            }
        }
        QVPrimaryButton {
            objectName: root.replayName
            Layout.alignment: Qt.AlignHCenter
            text: root.replayText
            onClicked: root.replay()
        }
    }
}
