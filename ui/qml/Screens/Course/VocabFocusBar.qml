import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// Above an opened word: close it, where it stands in the lesson ("2/5"),
// and step to the word before or after it (off at either end).
RowLayout {
    id: root

    property string positionText
    property bool canPrevious
    property bool canNext

    signal closeRequested
    signal jumpRequested(int step)

    spacing: 0

    LessonIconButton {
        objectName: "vocab-collapse"
        Layout.leftMargin: 8
        frame: 30
        symbol: "xmark"
        symbolSize: 13
        tint: QVColor.inkSubtle
        text: qsTr("Collapse")
        onClicked: root.closeRequested()
    }
    Item {
        Layout.fillWidth: true
    }
    Text {
        objectName: "vocab-position"
        text: root.positionText
        textFormat: Text.PlainText
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.Medium
        color: QVColor.inkSubtle
    }
    Item {
        Layout.fillWidth: true
    }
    Row {
        Layout.rightMargin: 8
        spacing: 8

        LessonIconButton {
            objectName: "vocab-previous"
            symbol: "chevron.up"
            symbolSize: 14
            text: qsTr("Previous word")
            enabled: root.canPrevious
            onClicked: root.jumpRequested(-1)
        }
        LessonIconButton {
            objectName: "vocab-next"
            symbol: "chevron.down"
            symbolSize: 14
            text: qsTr("Next word")
            enabled: root.canNext
            onClicked: root.jumpRequested(1)
        }
    }
}
