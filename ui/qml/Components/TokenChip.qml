import QtQuick
import Tanviro.Design

// One word of an annotated text: its reading on a small line above its
// surface (a blank line when there is no other reading). Kanji words are in
// the accent colour; a selected chip is all accent on a faint accent ground.
QVButton {
    id: root

    required property int index
    required property string surface
    required property string reading
    required property string readingLine
    required property bool isKanji
    property bool selected: false

    objectName: "anno-token-" + index
    implicitWidth: column.implicitWidth + leftPadding + rightPadding
    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    leftPadding: QVSpacing.xs
    rightPadding: QVSpacing.xs
    topPadding: 2
    bottomPadding: 2
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("%1 %2").arg(root.surface).arg(root.reading)

    contentItem: Column {
        id: column

        spacing: 1

        Text {
            objectName: "tokenReading"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.readingLine
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: QVType.chipReading
            color: root.selected ? QVColor.accent : QVColor.inkSubtle
        }
        Text {
            objectName: "tokenSurface"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.surface
            textFormat: Text.PlainText
            font: QVType.chipSurface
            color: root.selected || root.isKanji ? QVColor.accent : QVColor.ink
        }
    }
    background: Rectangle {
        radius: QVRadius.chip
        color: root.selected ? QVColor.alpha(QVColor.accent, 0.12) : "transparent"

        QVFocusRing {
            control: root
            radius2: QVRadius.chip
        }
    }
}
