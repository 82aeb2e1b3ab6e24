import QtQuick
import Tanviro.Design

// One entry of the palette's key: a small dot in its colour (outlined when
// asked) and its text. `paint` is {token, alpha}: a design colour by name.
Row {
    id: root

    required property var paint
    property bool border: false
    property string text

    spacing: 4

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        radius: 7
        color: QVColor.alpha(QVColor[root.paint.token], root.paint.alpha)
        border.width: root.border ? 1 : 0
        border.color: QVColor.alpha(QVColor.inkSubtle, 0.4)
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: QVType.micro
        color: QVColor.inkSubtle
    }
}
