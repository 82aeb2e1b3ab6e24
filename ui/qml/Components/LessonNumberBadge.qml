import QtQuick
import Tanviro.Design

// A lesson's number on a 44 × 44 badge: solid accent for a review block,
// tinted accent for any other lesson.
Rectangle {
    id: root

    required property int lessonNo
    required property bool reviewBlock

    objectName: "lessonNumberBadge"
    implicitWidth: 44
    implicitHeight: 44
    radius: QVRadius.control
    color: reviewBlock ? QVColor.accent : QVColor.alpha(QVColor.accent, 0.12)

    Text {
        anchors.centerIn: parent
        text: root.lessonNo
        textFormat: Text.PlainText
        font.family: QVType.japaneseSerif
        font.pixelSize: 18
        font.weight: Font.Bold
        color: root.reviewBlock ? QVColor.accentInk : QVColor.accent
    }
}
