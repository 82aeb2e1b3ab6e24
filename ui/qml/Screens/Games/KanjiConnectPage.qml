import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Kanji connect: the counts of the game, the board's kanji and their Hán
// Việt readings in two columns, and the summary once the pool is used up;
// while loading a progress line, after a failed load "Try again".
Item {
    id: root

    readonly property KanjiConnectModel game: game

    objectName: "kanjiConnectPage"
    Component.onCompleted: game.appear()

    KanjiConnectModel {
        id: game
    }

    GameHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        title: qsTr("KanjiConnect")
        game: game
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom

        ColumnLayout {
            objectName: "connect-loading"
            anchors.centerIn: parent
            visible: game.panel === GameSession.Loading
            spacing: 8

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: parent.visible
            }
            Text {
                text: qsTr("Laying out characters…")
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        EmptyState {
            objectName: "connect-failure"
            anchors.fill: parent
            visible: game.panel === GameSession.Failed
            symbol: "wifi.slash"
            title: qsTr("Couldn't load")
            text: game.errorText
            actionText: qsTr("Try again")
            onActionTriggered: game.retry()
        }
        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 16
            visible: game.panel === GameSession.Playing || game.panel === GameSession.Finished
            spacing: 24

            ConnectCounts {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                game: game
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: game.panel === GameSession.Playing
                spacing: 16

                ConnectColumn {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.alignment: Qt.AlignTop
                    heading: "漢字"
                    tiles: game.kanjiColumn
                    kanjiSide: true
                    onPicked: row => game.pick(0, row)
                }
                ConnectColumn {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.alignment: Qt.AlignTop
                    heading: qsTr("SINO-VIETNAMESE")
                    tiles: game.hanVietColumn
                    kanjiSide: false
                    onPicked: row => game.pick(1, row)
                }
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: game.panel === GameSession.Playing
                text: qsTr("Tap a kanji, then tap its matching reading.")
                font: QVType.caption
                color: QVColor.inkSubtle
                wrapMode: Text.Wrap
            }
            GameSummary {
                objectName: "connect-summary"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(420, root.width - 32)
                visible: game.panel === GameSession.Finished
                heading: "完了"
                line: game.resultLine
                replayName: "connect-replay"
                replayText: qsTr("New game")
                onReplay: game.replay()
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
