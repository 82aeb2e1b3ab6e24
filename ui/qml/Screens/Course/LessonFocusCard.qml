import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The lesson player's card: kind, number, picture, expression, reading,
// meaning, Sino-Vietnamese reading and example. A tap (a press released
// within 0.35 s) speaks it; a press holds the player on it until the release
// or until the pointer moves more than 10 px.
QVPaperCard {
    id: root

    required property LessonFocusModel player
    // The card's texts: the player's current card unless told otherwise.
    property var card: player.current

    objectName: "focus-card"
    radius: 10
    implicitWidth: 480
    implicitHeight: column.implicitHeight + 48
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("%1. %2. Tap to hear").arg(card.expression ?? "").arg(card.meaning ?? "")
    Accessible.onPressAction: root.player.speakCurrent()

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        RowLayout {
            Layout.fillWidth: true

            Text {
                text: root.card.kindLabel ?? ""
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.Bold
                color: QVColor.accent
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                text: root.card.number ?? ""
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.inkSubtle
            }
        }
        Rectangle {
            readonly property url source: CardText.imageUrl(root.card.imagePath ?? "")

            Layout.alignment: Qt.AlignHCenter
            visible: source.toString() !== ""
            implicitWidth: 140
            implicitHeight: 140
            radius: 7
            clip: true
            color: QVColor.alpha(QVColor.inkSubtle, 0.1)
            Accessible.ignored: true

            Image {
                anchors.fill: parent
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
                source: parent.source
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.card.expression ?? ""
            textFormat: Text.PlainText
            font: QVType.glyph
            fontSizeMode: Text.Fit
            minimumPixelSize: QVType.glyph.pixelSize * 0.4
            Layout.preferredHeight: QVType.glyph.pixelSize * 1.5
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        Text {
            Layout.fillWidth: true
            visible: text !== ""
            text: root.card.reading ?? ""
            textFormat: Text.PlainText
            font.pixelSize: QVType.headline.pixelSize
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            implicitHeight: 1
            color: QVColor.edge
        }
        Text {
            Layout.fillWidth: true
            text: root.card.meaning ?? ""
            textFormat: Text.PlainText
            font.pixelSize: QVType.body.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.accent
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            visible: (root.card.hanViet ?? "") !== ""
            text: qsTr("Sino-Vietnamese: %1").arg(root.card.hanViet ?? "")
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
        }
        Rectangle {
            Layout.fillWidth: true
            visible: (root.card.exampleJa ?? "") !== ""
            implicitHeight: example.implicitHeight + 32
            radius: 7
            color: QVColor.alpha(QVColor.canvas, 0.5)

            ColumnLayout {
                id: example

                anchors.fill: parent
                anchors.margins: 16
                spacing: 4

                Text {
                    Layout.fillWidth: true
                    text: root.card.exampleJa ?? ""
                    textFormat: Text.PlainText
                    font: QVType.note
                    color: QVColor.ink
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.card.exampleVi ?? ""
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.inkSubtle
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    MouseArea {
        property point pressedAt

        anchors.fill: parent
        onPressed: mouse => {
            pressedAt = Qt.point(mouse.x, mouse.y)
            tapWindow.restart()
            root.player.holdCard()
        }
        onPositionChanged: mouse => {
            if (Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) > 10) {
                tapWindow.stop()
                root.player.releaseCard()
            }
        }
        onReleased: {
            root.player.releaseCard()
            if (tapWindow.running)
                root.player.speakCurrent()
            tapWindow.stop()
        }
        onCanceled: {
            tapWindow.stop()
            root.player.releaseCard()
        }
    }
    // A press released while this runs is a tap.
    Timer {
        id: tapWindow

        interval: 350
    }
}
