pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One column of kanji connect under its heading: a tile per pair of the board.
ColumnLayout {
    id: root

    required property string heading
    required property GameTileList tiles
    required property bool kanjiSide

    signal picked(int row)

    spacing: 8

    Text {
        Layout.alignment: Qt.AlignHCenter
        text: root.heading
        textFormat: Text.PlainText
        font: QVType.micro
        color: QVColor.inkSubtle
    }
    Repeater {
        model: root.tiles

        ConnectTile {
            Layout.fillWidth: true
            kanjiSide: root.kanjiSide
            onClicked: root.picked(index)
        }
    }
}
