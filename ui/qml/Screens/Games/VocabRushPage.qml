import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Vocabulary rush: one word with four meanings against the round timer,
// the score, the combo and three hearts; while loading a progress line; at
// the end "終了" with the score and the best, or the load's failure, and
// "Play again".
Item {
    id: root

    readonly property VocabRushModel game: game

    objectName: "vocabRushPage"
    Component.onCompleted: game.appear()

    VocabRushModel {
        id: game
    }

    GameHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        title: qsTr("VocabRush")
        game: game
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom

        ColumnLayout {
            objectName: "rush-loading"
            anchors.centerIn: parent
            visible: game.panel === GameSession.Loading
            spacing: 8

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: parent.visible
            }
            Text {
                objectName: "rush-loadingText"
                text: qsTr("Preparing…")
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 16
            visible: game.panel === GameSession.Playing
            spacing: 24

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16

                GameScore {
                    prefix: "rush-"
                    score: game.score
                    combo: game.combo
                }
                Item {
                    Layout.fillWidth: true
                }
                Row {
                    objectName: "rush-hearts"
                    spacing: 3

                    Repeater {
                        model: 3

                        QVIcon {
                            required property int index

                            objectName: "rush-heart" + index
                            size: 12
                            symbol: index < game.lives ? "heart.fill" : "heart"
                            color: index < game.lives ? QVColor.accent : QVColor.inkSubtle
                        }
                    }
                }
            }
            TimerBar {
                objectName: "rush-timer"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                timeLeft: game.timeLeft
                colourName: game.timerColour
            }
            GameWord {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                Layout.bottomMargin: 16
                prefix: "rush-"
                reading: game.readingLine
                expression: game.expression
            }
            AnswerRows {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                prefix: "rush-opt"
                options: game.options
                rowStates: game.rowStates
                onPicked: index => game.pick(index)
            }
            Item {
                Layout.fillHeight: true
            }
        }
        GameSummary {
            objectName: "rush-summary"
            anchors.centerIn: parent
            width: Math.min(420, parent.width - 32)
            visible: game.panel === GameSession.Finished || game.panel === GameSession.Failed
            heading: "終了"
            score: game.panel === GameSession.Failed ? "" : String(game.score)
            line: game.panel === GameSession.Failed ? game.errorText : qsTr("points — best %1").arg(game.best)
            replayName: "rush-replay"
            replayText: qsTr("Play again")
            onReplay: game.replay()
        }
    }
}
