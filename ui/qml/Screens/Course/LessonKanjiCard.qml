pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One kanji of the lesson: the tile, the Sino-Vietnamese reading, the
// meaning and the reading line, the break-down button that looks the kanji
// up, the mnemonic and the words built on it. `card` is the workspace's
// kanji card value.
LessonCardFrame {
    id: root

    required property var card

    signal breakDownRequested(string ch)

    objectName: "lesson-kanji-" + card.ch

    RowLayout {
        Layout.fillWidth: true
        spacing: 16

        LessonKanjiTile {
            objectName: "kanjiTile"
            Layout.alignment: Qt.AlignTop
            ch: root.card.ch
            source: CardText.imageUrl(root.card.imagePath)
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4

            Text {
                objectName: "kanjiHanViet"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.card.hv
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.accent
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "kanjiMeaning"
                Layout.fillWidth: true
                text: root.card.meaning
                textFormat: Text.PlainText
                font: QVType.note
                color: QVColor.ink
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "kanjiReadingLine"
                Layout.fillWidth: true
                text: root.card.readingLine
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                wrapMode: Text.Wrap
            }
        }
        LessonIconButton {
            objectName: "lesson-kanji-detail-" + root.card.ch
            Layout.alignment: Qt.AlignTop
            frame: 44
            symbol: "square.grid.3x3.topleft.filled"
            symbolSize: 14
            tint: QVColor.inkSubtle
            text: qsTr("Break down %1").arg(root.card.ch)
            onClicked: root.breakDownRequested(root.card.ch)
        }
    }
    NoteLine {
        objectName: "kanjiMnemonic"
        Layout.fillWidth: true
        note: root.card.mnemonic
    }
    ColumnLayout {
        objectName: "kanjiRelated"
        Layout.fillWidth: true
        visible: root.card.relatedWords.length > 0
        spacing: 8

        LessonDivider {}
        Text {
            text: qsTr("Related words")
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.DemiBold
            font.letterSpacing: 1
            color: QVColor.inkSubtle
        }
        Repeater {
            model: root.card.relatedWords

            delegate: RowLayout {
                id: word

                required property int index
                required property var modelData

                objectName: "kanjiRelated-" + index
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: [modelData.expression, modelData.reading, modelData.meaning].join(", ")

                Text {
                    text: word.modelData.expression
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.note.pixelSize
                    font.weight: Font.Medium
                    color: QVColor.ink
                    Accessible.ignored: true
                }
                Text {
                    text: word.modelData.reading
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.inkSubtle
                    Accessible.ignored: true
                }
                Text {
                    Layout.fillWidth: true
                    text: word.modelData.meaning
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.inkSubtle
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
            }
        }
    }
}
