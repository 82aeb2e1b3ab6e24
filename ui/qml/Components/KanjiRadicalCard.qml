import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One component of a kanji: its character ("?" without one) beside its
// Sino-Vietnamese name and position, Japanese name and meaning, each shown
// only when present.
QVPaperCard {
    id: root

    // A piece as KanjiDetailModel.pieces gives it.
    required property var modelData
    required property int index

    objectName: "radicalPiece" + index
    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 32
    radius: QVRadius.control

    RowLayout {
        id: row

        x: 16
        y: 16
        width: root.width - 32
        spacing: 16

        Text {
            objectName: "radicalGlyph"
            Layout.preferredWidth: 44
            Layout.alignment: Qt.AlignTop
            horizontalAlignment: Text.AlignHCenter
            text: root.modelData.glyph
            textFormat: Text.PlainText
            font: QVType.kanjiPiece
            color: QVColor.accent
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                visible: root.modelData.hanViet.length > 0 || root.modelData.position.length > 0
                spacing: 8

                Text {
                    objectName: "radicalHanViet"
                    visible: text.length > 0
                    text: root.modelData.hanViet
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.ink
                }
                Text {
                    objectName: "radicalPosition"
                    visible: text.length > 0
                    text: root.modelData.position
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
            }
            Text {
                objectName: "radicalJaName"
                visible: text.length > 0
                text: root.modelData.jaName
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
            Text {
                objectName: "radicalMeaning"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.modelData.meaningVi
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: QVType.note
                color: QVColor.ink
            }
        }
    }
}
