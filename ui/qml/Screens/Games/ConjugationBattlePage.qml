import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Conjugation battle: the two hit-point bars and the score, the round
// timer, the verb with its group and meaning, the form to produce, four
// candidates and, once settled, the form's hint; while loading a progress
// line; at the end "勝利" or "敗北" with the score and the best, and
// "Keep going".
Item {
    id: root

    readonly property ConjugationBattleModel game: game

    objectName: "conjugationBattlePage"
    Component.onCompleted: game.appear()

    ConjugationBattleModel {
        id: game
    }

    GameHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        title: qsTr("ConjugationBattle")
        game: game
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom

        ColumnLayout {
            objectName: "battle-loading"
            anchors.centerIn: parent
            visible: game.panel === GameSession.Loading
            spacing: 8

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: parent.visible
            }
            Text {
                objectName: "battle-loadingText"
                text: qsTr("Summoning verb…")
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        // The battle scrolls where the window is too low for it; the hint
        // that comes after an answer is brought into view, and each new
        // round starts at the top.
        Flickable {
            id: arenaScroll

            objectName: "battle-scroll"
            anchors.fill: parent
            visible: game.panel === GameSession.Playing
            contentWidth: width
            contentHeight: Math.max(height, arena.implicitHeight)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            // The hint is the arena's last line: showing it grows the arena.
            onContentHeightChanged: contentY = game.resolved ? contentHeight - height : 0

            BattleArena {
                id: arena

                width: arenaScroll.width
                height: arenaScroll.contentHeight
                game: game
            }
        }
        GameSummary {
            objectName: "battle-summary"
            anchors.centerIn: parent
            width: Math.min(420, parent.width - 32)
            visible: game.panel === GameSession.Finished || game.panel === GameSession.Failed
            heading: game.victory ? "勝利" : "敗北"
            headingColour: game.victory ? QVColor.matcha : QVColor.accent
            score: String(game.score)
            line: qsTr("points — best %1").arg(game.best)
            replayName: "battle-replay"
            replayText: qsTr("Keep going")
            onReplay: game.replay()
        }
    }
}
