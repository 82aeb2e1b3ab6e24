import QtQuick
import Tanviro.Design

// A mark's badge: its text in bold on a capsule of its colour, faded in and
// out. Shows nothing while the text is empty.
Rectangle {
    id: root

    property string text
    property color tint: QVColor.matcha
    // The text shown last, kept while the badge fades out.
    property string shownText

    onTextChanged: {
        if (root.text.length > 0)
            root.shownText = root.text
    }

    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 12
    radius: height / 2
    color: QVColor.alpha(root.tint, 0.15)
    border.width: 1
    border.color: QVColor.alpha(root.tint, 0.5)
    opacity: root.text.length > 0 ? 1 : 0
    visible: opacity > 0
    Accessible.role: Accessible.StaticText
    Accessible.name: root.shownText

    Behavior on opacity {
        NumberAnimation {
            duration: QVMotion.gentleDuration
            easing: QVMotion.gentle
        }
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: root.shownText
        textFormat: Text.PlainText
        font.pixelSize: QVType.caption.pixelSize
        font.weight: Font.Bold
        color: root.tint
    }
}
