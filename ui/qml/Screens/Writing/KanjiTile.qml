import QtQuick
import Tanviro
import Tanviro.Design

// One kanji of the writing grid: the character over its first reading, in
// the accent colour while it is the kanji being written. The cell's margin
// makes the grid's spacing.
QVButton {
    id: root

    required property int index
    required property string ch
    required property string reading
    required property bool marked

    objectName: "writer-kanji-" + ch
    text: ch
    padding: 4
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: reading.length > 0 ? ch + " " + reading : ch
    Accessible.checkable: true
    Accessible.checked: marked

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.margins: root.padding
            radius: 8
            color: root.marked ? QVColor.alpha(QVColor.accent, 0.12) : QVColor.surface
            border.width: root.marked ? 1.5 : 1
            border.color: root.marked ? QVColor.accent : QVColor.edge

            QVFocusRing {
                control: root
                radius2: 8
            }
        }
    }
    contentItem: Column {
        topPadding: 4
        spacing: 2

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.ch
            textFormat: Text.PlainText
            font: QVType.writerTile
            color: root.marked ? QVColor.accent : QVColor.ink
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.reading
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: QVType.writerTileReading.pixelSize
            font.weight: root.marked ? Font.Bold : Font.Normal
            color: root.marked ? QVColor.accent : QVColor.inkSubtle
        }
    }
}
