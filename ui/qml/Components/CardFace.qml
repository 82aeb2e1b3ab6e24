import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// A study card of any kind as a paper card: the front (number, kind and
// level chips, seal, reading, expression, speech buttons) and, when
// `revealed`, the back sections below it. It neither turns nor grades: the
// caller decides `revealed`. `card` is a card value (StudyStore.cardValue).
Item {
    id: root

    property var card: ({})
    property bool revealed: false
    // The number in the header; 0 or less hides it.
    property int index: 0
    property bool sealShown: true
    readonly property alias seal: front.seal

    // The speech buttons: the text to speak, and the text to practise.
    signal speakRequested(string text)
    signal pronounceRequested(string text)

    // Opens the back at its top, as for another card: for a face that shows
    // again a card it showed before (the card an undo brings back). Given
    // another card, the face does so by itself.
    function openAtTop() {
        backTop.toTop()
    }

    implicitWidth: 480
    implicitHeight: Math.max(380, layout.implicitHeight + 48)

    Rectangle {
        // The soft shadow below the paper.
        anchors.fill: paper
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.04)
    }
    Rectangle {
        anchors.fill: paper
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: 12
        color: QVColor.paperShadow
    }
    Rectangle {
        id: paper

        anchors.fill: parent
        radius: 12
        color: QVColor.surface
        border.width: 1
        border.color: QVColor.edge
    }

    ColumnLayout {
        id: layout

        anchors.fill: parent
        anchors.margins: 24
        spacing: root.revealed ? 8 : 24

        CardFaceFront {
            id: front

            Layout.fillWidth: true
            Layout.fillHeight: !root.revealed
            card: root.card
            index: root.index
            sealShown: root.sealShown
            onSpeakRequested: text => root.speakRequested(text)
            onPronounceRequested: text => root.pronounceRequested(text)
        }
        Flickable {
            id: backScroll

            // Room under the back's last row for the focus ring around its
            // buttons: scrolled to its end, the row shows with its ring whole.
            readonly property real ringRoom: 4

            objectName: "cardBack"
            visible: root.revealed
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: Math.min(contentHeight, 420)
            contentHeight: back.implicitHeight + ringRoom
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            // A back taller than the card scrolls; the indicator says so.
            ScrollIndicator.vertical: ScrollIndicator {
                active: backScroll.interactive
            }

            // Made only on a revealed face: a hidden back would be laid out
            // at no width at all, and its wrapping texts would never settle.
            Loader {
                id: back

                width: backScroll.width
                active: root.revealed
                sourceComponent: CardFaceBack {
                    card: root.card
                    active: root.revealed
                    onSpeakRequested: text => root.speakRequested(text)
                }
            }
        }
        Text {
            objectName: "flipHint"
            visible: !root.revealed
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Tap to flip")
            font: QVType.caption
            color: QVColor.inkSubtle
        }
        Item {
            visible: !root.revealed
            Layout.fillHeight: true
        }
    }

    // Another card opens the back at its top.
    OpensAtTop {
        id: backTop

        flickable: backScroll
        key: root.card.itemKey ?? ""
    }
}
