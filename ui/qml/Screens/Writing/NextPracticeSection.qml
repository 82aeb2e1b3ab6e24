pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// What to write next: the word's next character while a word is written,
// the kanji sharing the current one's radicals, and the words that hold it,
// whose characters are then written one after another.
ColumnLayout {
    id: root

    required property WriterModel writer

    spacing: 8

    QVButton {
        id: next

        objectName: "writer-next"
        Layout.fillWidth: true
        visible: root.writer.nextChar.length > 0
        text: qsTr("Next in %1: %2").arg(root.writer.wordLabel).arg(root.writer.nextChar)
        focusPolicy: Qt.StrongFocus
        implicitHeight: nextLabel.implicitHeight + 18
        onClicked: root.writer.nextInWord()

        background: Rectangle {
            radius: 7
            color: QVColor.accent

            QVFocusRing {
                control: next
            }
        }
        contentItem: QVButtonLabel {
            id: nextLabel

            symbol: "arrow.right.circle"
            text: next.text
            color: QVColor.accentInk
            font: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
            alignment: Qt.AlignLeft
        }
    }
    Text {
        visible: root.writer.relatedKanji.length > 0
        text: qsTr("KANJI SHARING RADICALS")
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.Bold
        font.letterSpacing: 0.6
        color: QVColor.inkSubtle
        Accessible.role: Accessible.Heading
    }
    GridLayout {
        objectName: "writer-related-kanji"
        Layout.fillWidth: true
        visible: root.writer.relatedKanji.length > 0
        columns: 4
        rowSpacing: 8
        columnSpacing: 8

        Repeater {
            model: root.writer.relatedKanji

            QVButton {
                id: tile

                required property int index
                required property var modelData

                objectName: "writer-related-" + modelData.ch
                Layout.fillWidth: true
                Layout.minimumWidth: 52
                implicitHeight: tileColumn.implicitHeight + 14
                text: modelData.ch
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                onClicked: root.writer.pickRelated(index)

                background: QVPaperCard {
                    radius: 10

                    QVFocusRing {
                        control: tile
                        radius2: 10
                    }
                }
                contentItem: Column {
                    id: tileColumn

                    topPadding: 7
                    spacing: 2

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.modelData.ch
                        textFormat: Text.PlainText
                        font: QVType.writerRelated
                        color: QVColor.ink
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.modelData.reading
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: QVType.writerRelatedReading
                        color: QVColor.inkSubtle
                    }
                }
            }
        }
    }
    Text {
        Layout.fillWidth: true
        visible: root.writer.relatedWords.length > 0
        text: qsTr("WORDS WITH %1 — WRITE EACH CHARACTER").arg(root.writer.currentCh)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.Bold
        font.letterSpacing: 0.6
        color: QVColor.inkSubtle
        Accessible.role: Accessible.Heading
    }
    Repeater {
        model: root.writer.relatedWords

        QVButton {
            id: word

            required property int index
            required property var modelData

            objectName: "writer-word-" + index
            Layout.fillWidth: true
            implicitHeight: wordRow.implicitHeight + 18
            text: modelData.expression
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.expression + " " + modelData.reading
            onClicked: root.writer.pickWord(index)

            background: QVPaperCard {
                radius: 10

                QVFocusRing {
                    control: word
                    radius2: 10
                }
            }
            contentItem: RowLayout {
                id: wordRow

                spacing: 8

                Text {
                    Layout.leftMargin: 8
                    text: word.modelData.expression
                    textFormat: Text.PlainText
                    font: QVType.writerWord
                    color: QVColor.ink
                }
                Text {
                    text: word.modelData.reading
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: word.modelData.meaning
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
                QVIcon {
                    Layout.rightMargin: 8
                    symbol: "pencil.tip"
                    size: 11
                    color: QVColor.accent
                }
            }
        }
    }
}
