import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Karuta: the table of six word cards under the meaning to grab, with the
// score, the streak, the round and the best; while loading a progress line,
// after a failed load the failure with "Try again", at the end the score
// with "Play again".
Item {
    id: root

    readonly property KarutaModel game: game

    objectName: "karutaPage"
    Component.onCompleted: game.appear()

    KarutaModel {
        id: game
    }

    GameHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        title: qsTr("Karuta")
        game: game
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom

        ColumnLayout {
            objectName: "karuta-loading"
            anchors.centerIn: parent
            visible: game.panel === GameSession.Loading
            spacing: 8

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: parent.visible
            }
            Text {
                text: qsTr("Dealing cards…")
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        EmptyState {
            objectName: "karuta-failure"
            anchors.fill: parent
            visible: game.panel === GameSession.Failed
            symbol: "wifi.slash"
            title: qsTr("Couldn't load lesson set")
            text: game.errorText
            actionText: qsTr("Try again")
            onActionTriggered: game.retry()
        }
        KarutaBoard {
            anchors.fill: parent
            visible: game.panel === GameSession.Playing
            game: game
        }
        GameSummary {
            objectName: "karuta-summary"
            anchors.centerIn: parent
            width: Math.min(420, parent.width - 32)
            visible: game.panel === GameSession.Finished
            heading: "終了"
            score: String(game.score)
            line: qsTr("points — best %1").arg(game.best)
            replayName: "karuta-replay"
            replayText: qsTr("Play again")
            onReplay: game.replay()
        }
    }
}
