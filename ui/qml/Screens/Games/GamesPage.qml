import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The games section: the catalogue of reflex games in a sidebar and, beside
// it, the screen of the game chosen there. The game's screen is made anew
// whenever the game or the selected level changes, so a game never follows
// a level change while it is shown and a lesson chosen in it ends with it.
Item {
    id: root

    property string section: "games"
    property WindowNavigator navigator
    property string selectedGame: "Karuta"
    // The game screen's identity: a change makes a fresh screen.
    readonly property string identity: selectedGame + "-" + AppModel.selectedLevel
    readonly property alias detail: detail
    property string shownIdentity
    readonly property var games: [
        { id: "Karuta", subtitle: qsTr("Listen and pick the card fast"), symbol: "hand.tap" },
        { id: "VocabRush", subtitle: qsTr("Speed vocab race"), symbol: "bolt" },
        { id: "KanjiConnect", subtitle: qsTr("Match kanji - meaning"), symbol: "link" },
        { id: "ConjugationBattle", subtitle: qsTr("Conjugation battle"), symbol: "figure.fencing" }
    ]

    function gameDestination(id: string): Component {
        if (id === "Karuta")
            return karutaPage
        if (id === "VocabRush")
            return rushPage
        if (id === "ConjugationBattle")
            return battlePage
        if (id === "KanjiConnect")
            return connectPage
        return null
    }

    // Makes the screen of the current identity, once per identity.
    function showGame() {
        if (shownIdentity === identity)
            return
        shownIdentity = identity
        detail.sourceComponent = null
        detail.sourceComponent = gameDestination(selectedGame)
    }

    objectName: "page-games"
    onIdentityChanged: showGame()
    Component.onCompleted: showGame()

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "gamesSidebar"
            Layout.fillWidth: false
            Layout.preferredWidth: 280
            Layout.maximumWidth: 280
            Layout.fillHeight: true
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 2

                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        Layout.fillWidth: true
                        text: qsTr("Reflex games")
                        font.pixelSize: QVType.body.pixelSize
                        font.bold: true
                        color: QVColor.ink
                        Accessible.role: Accessible.Heading
                    }
                    QVCapsule {
                        objectName: "gamesCount"
                        text: qsTr("4 games")
                        font.pixelSize: QVType.micro.pixelSize
                        font.weight: Font.DemiBold
                        textColor: QVColor.accent
                        color: QVColor.alpha(QVColor.accent, 0.12)
                        horizontalPadding: 7
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Drill recognition speed for words, kanji & conjugation")
                    font: QVType.micro
                    color: QVColor.inkSubtle
                    wrapMode: Text.Wrap
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: QVColor.edge
            }
            ScrollView {
                id: scroll

                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                ScrollBar.vertical.policy: ScrollBar.AsNeeded

                ColumnLayout {
                    x: 16
                    y: 16
                    width: scroll.availableWidth - 32
                    spacing: 8

                    Repeater {
                        model: root.games

                        GameRow {
                            required property var modelData

                            Layout.fillWidth: true
                            gameId: modelData.id
                            subtitle: modelData.subtitle
                            symbol: modelData.symbol
                            selected: root.selectedGame === modelData.id
                            onClicked: root.selectedGame = modelData.id
                        }
                    }
                    Item {
                        implicitHeight: 16
                    }
                }
            }
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: QVColor.edge
        }
        Loader {
            id: detail

            objectName: "gameDetail"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    Component {
        id: karutaPage

        KarutaPage {}
    }

    Component {
        id: connectPage

        KanjiConnectPage {}
    }

    Component {
        id: rushPage

        VocabRushPage {}
    }

    Component {
        id: battlePage

        ConjugationBattlePage {}
    }
}
