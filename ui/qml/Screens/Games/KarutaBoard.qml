pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Karuta's playing area: score, streak, round and best; the meaning to grab
// with "Listen"; the table of cards, three to a row.
Item {
    id: root

    required property KarutaModel game

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 16
        spacing: 24

        // Placed by rows rather than a layout, which in Qt 6.4 may keep the
        // width it gave the score before the score grew a digit.
        Item {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: Math.max(scoreRow.implicitHeight, roundRow.implicitHeight)

            Row {
                id: scoreRow

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5

                QVIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "star.fill"
                    size: 15
                    color: QVColor.ochre
                }
                Text {
                    objectName: "karuta-score"
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(root.game.score)
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.body.pixelSize
                    font.bold: true
                    color: QVColor.ochre
                }
                QVIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.game.streak >= 2
                    symbol: "flame.fill"
                    size: 12
                    color: QVColor.accent
                }
                Text {
                    objectName: "karuta-streak"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.game.streak >= 2
                    text: qsTr("×%1").arg(root.game.streak)
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.accent
                }
            }
            Row {
                id: roundRow

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5

                Text {
                    objectName: "karuta-round"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Round %1").arg(root.game.round)
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
                Text {
                    objectName: "karuta-best"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Best %1").arg(root.game.best)
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
            }
        }

        QVPaperCard {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: prompt.implicitHeight + 48
            radius: QVRadius.card

            ColumnLayout {
                id: prompt

                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 8

                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Grab the matching meaning")
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: QVType.micro.weight
                    font.letterSpacing: 1
                    color: QVColor.accent
                }
                Text {
                    objectName: "karuta-prompt"
                    Layout.fillWidth: true
                    text: root.game.prompt
                    textFormat: Text.PlainText
                    font: QVType.title
                    color: QVColor.ink
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                QVGlassButton {
                    objectName: "karuta-hear"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Listen")
                    symbol: "speaker.wave.2"
                    labelFont: QVType.caption
                    onClicked: root.game.listen()
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            columns: 3
            columnSpacing: 8
            rowSpacing: 8

            Repeater {
                model: root.game.board

                KarutaTile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    enabled: !root.game.locked
                    onClicked: root.game.pick(index)
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
