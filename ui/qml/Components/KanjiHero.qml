import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The kanji detail page's first row: the character on its tile, then the
// level and stroke-count chips, the Sino-Vietnamese readings, the on and kun
// readings and the meaning. Empty readings drop their line; the meaning line
// stays.
RowLayout {
    id: root

    required property KanjiDetailModel detail

    spacing: 24

    component Chip: Rectangle {
        id: chip

        property alias text: label.text
        property color tint

        implicitWidth: label.implicitWidth + 16
        implicitHeight: label.implicitHeight + 6
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: QVColor.alpha(tint, 0.3)

        Text {
            id: label

            anchors.centerIn: parent
            textFormat: Text.PlainText
            font: QVType.micro
            color: chip.tint
        }
    }

    component ReadingRow: RowLayout {
        property alias label: labelText.text
        property alias value: valueText.text

        Layout.fillWidth: true
        spacing: 8

        Text {
            id: labelText

            textFormat: Text.PlainText
            Layout.preferredWidth: 28
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        Text {
            id: valueText

            Layout.fillWidth: true
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.caption
            color: QVColor.ink
        }
    }

    QVPaperCard {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 112
        implicitHeight: 112
        radius: QVRadius.card

        Text {
            objectName: "kanjiGlyph"
            anchors.centerIn: parent
            text: root.detail.ch
            textFormat: Text.PlainText
            font: QVType.kanjiHero
            color: QVColor.ink
        }
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        spacing: 8

        RowLayout {
            spacing: 8

            Chip {
                objectName: "kanjiLevelChip"
                text: "JLPT " + root.detail.level
                tint: QVColor.ochre
            }
            Chip {
                objectName: "kanjiStrokeChip"
                visible: root.detail.strokeCount >= 0
                text: Counts.text(root.detail.strokeCount, qsTr("%1 stroke"), qsTr("%1 strokes"))
                tint: QVColor.inkSubtle
            }
        }
        Text {
            objectName: "kanjiHanViet"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.detail.hanViet
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.accent
        }
        ReadingRow {
            objectName: "kanjiOn"
            visible: value.length > 0
            label: "On"
            value: root.detail.onReadings
        }
        ReadingRow {
            objectName: "kanjiKun"
            visible: value.length > 0
            label: "Kun"
            value: root.detail.kunReadings
        }
        Text {
            objectName: "kanjiMeaning"
            Layout.fillWidth: true
            text: root.detail.meaning
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.note
            color: QVColor.ink
        }
    }
}
