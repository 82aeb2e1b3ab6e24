import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The lesson player: one card at a time, spoken and stepped on by itself
// while playing, with back, play/pause and next below it and the loop,
// example and mute switches under them; the finish view at the end. Keys:
// Space, Left, Right, and "l", "e", "m" (lower case), also on auto-repeat.
// Pushed over another page, it shows its title with a way back (Escape too).
FocusScope {
    id: root

    required property cardDeck deck
    required property string title
    readonly property alias player: player

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    objectName: "lessonFocusPage"
    focus: true
    clip: true
    StackView.onActivated: keys.claim(true)

    LessonFocusModel {
        id: player

        deck: root.deck
        title: root.title
    }
    Component.onCompleted: player.appear()
    Component.onDestruction: player.disappear()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space)
            player.togglePlay()
        else if (event.key === Qt.Key_Right)
            player.advance()
        else if (event.key === Qt.Key_Left)
            player.back()
        else if (event.text === "l")
            player.loop = !player.loop
        else if (event.text === "e")
            player.readExample = !player.readExample
        else if (event.text === "m")
            player.toggleMute()
        else if (event.key === Qt.Key_Escape && root.StackView.view)
            root.back()
        else
            return
        event.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: QVColor.canvas
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        PushedPageBar {
            Layout.fillWidth: true
            title: root.title
            canGoBack: root.StackView.view !== null
            onBack: root.back()
        }
        Text {
            objectName: "focus-position"
            Layout.alignment: Qt.AlignRight
            text: player.positionText
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.accent
        }

        LessonFocusFinish {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: player.finished
            player: root.player
        }

        // The card between the position and the controls, centred in the
        // room they leave; where a tall card (a picture, a long example)
        // needs more, it scrolls and the controls stay in view.
        Flickable {
            id: cardScroll

            objectName: "focus-scroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !player.finished
            contentWidth: width
            contentHeight: Math.max(height, stage.implicitHeight)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // Shown whenever there is more card than room.
            ScrollBar.vertical: ScrollBar {
                policy: cardScroll.contentHeight > cardScroll.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            LessonFocusStage {
                id: stage

                x: (cardScroll.width - width) / 2
                y: (cardScroll.contentHeight - height) / 2
                width: Math.min(480, cardScroll.width)
                height: implicitHeight
                visible: player.count > 0
                player: player
                viewport: cardScroll
            }

            // Another item opens at its top, as the stage takes it: the old
            // card leaves from where it was scrolled to.
            OpensAtTop {
                flickable: cardScroll
                key: stage.shownKey
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            visible: !player.finished
            spacing: 32

            TransportButton {
                objectName: "focus-previous"
                symbol: "backward.fill"
                Accessible.name: qsTr("Previous item")
                enabled: player.index > 0
                onClicked: player.back()
            }
            TransportButton {
                objectName: "focus-play"
                implicitWidth: 72
                implicitHeight: 72
                size: 28
                filled: true
                symbol: player.showsPause ? "pause.fill" : "play.fill"
                Accessible.name: player.showsPause ? qsTr("Pause") : qsTr("Play all")
                onClicked: player.togglePlay()
            }
            TransportButton {
                objectName: "focus-next"
                symbol: "forward.fill"
                Accessible.name: qsTr("Next item")
                onClicked: player.advance()
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 8
            visible: !player.finished
            spacing: 24

            OptionButton {
                objectName: "focus-loop"
                text: qsTr("Replay lesson")
                symbol: "repeat"
                checked: player.loop
                onClicked: player.loop = !player.loop
            }
            OptionButton {
                objectName: "focus-example"
                text: qsTr("Read example")
                symbol: "text.quote"
                checked: player.readExample
                onClicked: player.readExample = !player.readExample
            }
            OptionButton {
                objectName: "focus-mute"
                text: player.muted ? qsTr("Unmute") : qsTr("Mute")
                symbol: player.muted ? "speaker.slash" : "speaker.wave.2"
                onClicked: player.toggleMute()
            }
        }
    }

    // The page holds the player's keys: a control that hides with its view
    // ("Replay whole lesson" as the finish view goes) hands them back.
    PageFocus {
        id: keys

        page: root
    }

    component TransportButton: QVTactileButton {
        id: transport

        property string symbol
        property int size: 20
        property bool filled: false

        implicitWidth: 52
        implicitHeight: 52
        focusPolicy: Qt.NoFocus
        background: Rectangle {
            radius: width / 2
            color: transport.filled ? QVColor.alpha(QVColor.accent, 0.14) : "transparent"
        }
        contentItem: Item {
            QVIcon {
                anchors.centerIn: parent
                symbol: transport.symbol
                size: transport.size
                color: QVColor.ink
            }
        }
    }

    component OptionButton: QVTactileButton {
        id: option

        property string symbol

        implicitWidth: implicitContentWidth + 16
        implicitHeight: Math.max(32, implicitContentHeight + 8)
        focusPolicy: Qt.NoFocus
        background: Item {}
        contentItem: QVButtonLabel {
            symbol: option.symbol
            text: option.text
            font: QVType.caption
            color: option.checked ? QVColor.accent : QVColor.ink
        }
    }
}
