import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One lesson of a level's lesson list: its number badge (filled for a
// review block), title and counts. A click opens the lesson.
QVButton {
    id: root

    required property int lessonNo
    required property string listTitle
    required property string countsLine
    required property bool reviewBlock
    required property string accessibleLabel
    required property string accessibleHint

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 12
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: listTitle
    Accessible.name: accessibleLabel
    Accessible.description: accessibleHint


    background: Rectangle {
        radius: QVRadius.card
        color: root.hovered ? QVColor.alpha(QVColor.ink, 0.03) : QVColor.surface
        border.width: 1
        border.color: QVColor.edge

        QVFocusRing {
            control: root
            radius2: QVRadius.card
        }
    }

    contentItem: RowLayout {
        spacing: 16

        LessonNumberBadge {
            lessonNo: root.lessonNo
            reviewBlock: root.reviewBlock
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "lessonTitle"
                Layout.fillWidth: true
                text: root.listTitle
                textFormat: Text.PlainText
                font.pixelSize: QVType.body.pixelSize
                font.weight: Font.Medium
                color: QVColor.ink
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: root.countsLine
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                elide: Text.ElideRight
            }
        }
    }
}
