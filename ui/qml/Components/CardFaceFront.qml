import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The card face's front: the header (number, kind and level chips, seal),
// the reading line, the expression and the speech row.
ColumnLayout {
    id: root

    property var card: ({})
    property int index: 0
    property bool sealShown: true
    readonly property alias seal: seal

    signal speakRequested(string text)
    signal pronounceRequested(string text)

    readonly property string expression: card.expression || ""
    readonly property string reading: card.reading || ""
    readonly property string speech: CardText.speechText(reading, expression)

    spacing: 8

    component Chip: Rectangle {
        property alias text: chipText.text

        implicitWidth: chipText.implicitWidth + 16
        implicitHeight: chipText.implicitHeight + 6
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: QVColor.alpha(QVColor.inkSubtle, 0.3)

        Text {
            id: chipText

            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.Medium
            color: QVColor.inkSubtle
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Text {
            objectName: "cardNumber"
            visible: root.index > 0
            text: qsTr("CARD #%1").arg(root.index)
            textFormat: Text.PlainText
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.Bold
            color: QVColor.inkSubtle
        }
        Item {
            Layout.fillWidth: true
        }
        Chip {
            objectName: "kindChip"
            text: root.card.kind === "kanji" ? qsTr("Kanji") : root.card.kind === "grammar" ? qsTr("Grammar")
                                                                                            : qsTr("Vocabulary")
        }
        Chip {
            visible: (root.card.level || "").length > 0
            text: root.card.level || ""
        }
        QVHanko {
            id: seal

            objectName: "cardSeal"
            glyph: "学"
            size: 22
            opacity: root.sealShown ? 1 : 0
        }
    }
    Item {
        Layout.fillHeight: true
    }
    Text {
        objectName: "readingLine"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: CardText.readingLine(root.reading, root.expression)
        textFormat: Text.PlainText
        font: QVType.furigana
        color: QVColor.inkSubtle
    }
    Text {
        objectName: "expression"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.expression
        textFormat: Text.PlainText
        font.family: QVType.japanese
        font.pixelSize: root.card.kind === "kanji" ? QVType.glyph.pixelSize : QVType.display.pixelSize
        font.weight: root.card.kind === "kanji" ? QVType.glyph.weight : QVType.display.weight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: font.pixelSize / 2
        color: QVColor.ink
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 8

        QVTactileButton {
            id: hear

            objectName: "card-tts-word"
            text: qsTr("Hear word")
            Accessible.name: qsTr("Listen to %1").arg(root.expression)
            implicitHeight: 44
            implicitWidth: hearRow.implicitWidth + 16
            onClicked: root.speakRequested(root.speech)

            background: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width
                    height: hearRow.implicitHeight + 12
                    radius: height / 2
                    color: QVColor.alpha(QVColor.ink, 0.04)
                    border.width: 1
                    border.color: QVColor.edge

                    QVFocusRing {
                        control: hear
                        radius2: parent.radius
                    }
                }
            }
            contentItem: Item {
                RowLayout {
                    id: hearRow

                    anchors.centerIn: parent
                    spacing: 4

                    QVIcon {
                        symbol: "speaker.wave.2.fill"
                        size: 13
                        color: QVColor.inkSubtle
                    }
                    Text {
                        text: hear.text
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.micro.pixelSize
                        font.weight: Font.Medium
                        color: QVColor.inkSubtle
                    }
                }
            }
        }
        QVTactileButton {
            id: practise

            objectName: "card-pronounce"
            text: qsTr("Practice pronunciation %1").arg(root.expression)
            implicitWidth: 30
            implicitHeight: 30
            onClicked: root.pronounceRequested(root.speech)

            background: Rectangle {
                radius: 15
                color: QVColor.alpha(QVColor.ink, 0.04)
                border.width: 1
                border.color: QVColor.edge

                QVFocusRing {
                    control: practise
                    radius2: 15
                }
            }
            contentItem: Item {
                QVIcon {
                    anchors.centerIn: parent
                    symbol: "mic.fill"
                    size: 14
                    color: QVColor.inkSubtle
                }
            }
        }
    }
}
