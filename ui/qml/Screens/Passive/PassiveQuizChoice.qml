import QtQuick
import Tanviro.Design

// One meaning-quiz choice: its text on a faint fill of `tint` with a border
// of it; `dimmed` greys the text of a choice that was neither picked nor right.
QVTactileButton {
    id: root

    property color tint: QVColor.action
    property bool dimmed: false

    implicitHeight: Math.max(44, label.implicitHeight + 8)
    leftPadding: 4
    rightPadding: 4
    focusPolicy: Qt.NoFocus
    background: Rectangle {
        radius: QVRadius.control
        color: QVColor.alpha(root.tint, 0.2)
        border.width: 1
        border.color: root.tint
    }
    contentItem: Text {
        id: label

        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: QVType.note.pixelSize
        font.weight: Font.Medium
        color: root.dimmed ? QVColor.inkSubtle : root.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(QVType.note.pixelSize * 0.7)
    }
}
