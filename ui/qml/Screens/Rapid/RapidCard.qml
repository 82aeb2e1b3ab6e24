import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One card of the rapid review on paper: the time bar, the kind and number
// with the speaker while the run speaks, the reading, the expression, the
// picture when the card has one (whole, fitted within its frame), and the
// meaning once revealed (before that, a hint of the gestures). Each copy of
// the card shows its meaning as its stage tells it: a reveal fades and
// slides it in, a card shown anew takes it at once; a card that leaves keeps
// its meaning and its time bar. Every card text is plain text.
QVPaperCard {
    id: root

    required property RapidReviewSession session
    // The card as the run shows it (RapidReviewSession.current).
    required property var card
    // Whether the meaning shows (else the hint): set by reveal() and showAnswer().
    property bool revealed: false
    // How far the meaning has come in: 0 hidden, 1 in its place.
    property real answerShown: 0
    // The filled part of the time bar: the run's, or what a leaving card showed.
    property real timeFraction: root.session.timeFraction
    readonly property bool hasImage: (root.card.imageUrl ?? "") !== ""
    // The least height that keeps every line: the picture gives way first,
    // down to a third of its height.
    readonly property real minimumHeight: implicitHeight - (hasImage ? 80 : 0)

    implicitWidth: 640
    implicitHeight: column.implicitHeight + 48
    radius: QVRadius.card
    Accessible.role: Accessible.Button
    Accessible.name: (root.card.expression ?? "") + " " + (root.revealed ? (root.card.meaning ?? "") : "")

    // The meaning comes in (or goes) with a fade and a slide from below;
    // under reduced motion it takes its place at once.
    function reveal(value: bool) {
        root.revealed = value
        answerMotion.stop()
        if (QVMotion.reduceMotion) {
            root.answerShown = value ? 1 : 0
            return
        }
        answerMotion.to = value ? 1 : 0
        answerMotion.start()
    }

    // The meaning, or the hint, at once: how a card comes in and leaves.
    function showAnswer(value: bool) {
        answerMotion.stop()
        root.revealed = value
        root.answerShown = value ? 1 : 0
    }

    NumberAnimation {
        id: answerMotion

        target: root
        property: "answerShown"
        duration: QVMotion.phaseDuration
        easing.type: Easing.InQuad
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Rectangle {
            objectName: "rapidTimeBar"
            Layout.fillWidth: true
            implicitHeight: 3
            radius: 1.5
            color: QVColor.alpha(QVColor.inkSubtle, 0.25)

            Rectangle {
                objectName: "rapidTimeFill"
                width: parent.width * root.timeFraction
                height: parent.height
                radius: parent.radius
                color: QVColor.accent
            }
        }
        // The kind and number at the leading edge, the speaker at the
        // trailing one. Anchored, not a row of the column's layout: such a
        // row, shown and sized in one step while the speaker came on, was
        // laid out without it and left it at the leading edge, over the text.
        Item {
            objectName: "rapidCardHeaderRow"
            Layout.fillWidth: true
            implicitHeight: Math.max(header.implicitHeight, speaker.implicitHeight)

            Text {
                id: header

                objectName: "rapidCardHeader"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.card.header ?? ""
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.Bold
                color: QVColor.inkSubtle
            }
            QVVariableColorIcon {
                id: speaker

                objectName: "rapidSpeaker"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                symbol: "speaker.wave.3.fill"
                size: 14
                color: QVColor.accent
                opacity: root.session.playing && !root.session.muted ? 1 : 0
                visible: opacity > 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: QVMotion.gentleDuration
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
        Text {
            objectName: "rapidReading"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.card.readingLine ?? " "
            textFormat: Text.PlainText
            font: QVType.furigana
            color: QVColor.inkSubtle
        }
        Text {
            objectName: "rapidExpression"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.card.expression ?? ""
            textFormat: Text.PlainText
            font: QVType.rapidExpression
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: QVType.rapidExpression.pixelSize / 2
            color: QVColor.ink
        }
        QVRoundedImage {
            objectName: "rapidImage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 120
            Layout.maximumHeight: 120
            Layout.minimumHeight: 40
            visible: root.hasImage
            source: root.card.imageUrl ?? ""
            fillMode: Image.PreserveAspectFit
            radius: QVRadius.control
        }
        Item {
            objectName: "rapidAnswer"
            Layout.fillWidth: true
            implicitHeight: Math.max(meaning.implicitHeight, hint.implicitHeight)

            ColumnLayout {
                id: meaning

                width: parent.width
                spacing: 4
                opacity: root.answerShown
                visible: opacity > 0
                y: 12 * (1 - root.answerShown)

                Text {
                    objectName: "rapidMeaning"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.card.meaning ?? ""
                    textFormat: Text.PlainText
                    font: QVType.lead
                    color: QVColor.ink
                }
                Text {
                    objectName: "rapidHanViet"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    visible: text.length > 0
                    text: root.card.hanVietLine ?? ""
                    textFormat: Text.PlainText
                    font: QVType.note
                    color: QVColor.inkSubtle
                }
            }
            Text {
                id: hint

                objectName: "rapidHint"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: !root.revealed
                text: root.session.autoFlip ? qsTr("Hold to pause · swipe ↓ needs review")
                                            : qsTr("Tap for meaning · swipe ↓ needs review")
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
