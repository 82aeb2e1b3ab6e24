import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The word a timed game asks about: its reading line (when there is one)
// over the word in large serif type.
ColumnLayout {
    id: root

    property string prefix
    property string reading
    property string expression

    spacing: 4

    Text {
        objectName: root.prefix + "reading"
        Layout.alignment: Qt.AlignHCenter
        visible: root.reading.length > 0
        text: root.reading
        textFormat: Text.PlainText
        font: QVType.furigana
        color: QVColor.inkSubtle
    }
    Text {
        objectName: root.prefix + "expression"
        Layout.alignment: Qt.AlignHCenter
        text: root.expression
        textFormat: Text.PlainText
        font.family: QVType.japaneseSerif
        font.pixelSize: 34
        font.weight: Font.Medium
        color: QVColor.ink
    }
}
