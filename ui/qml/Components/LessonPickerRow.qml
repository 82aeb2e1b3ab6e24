import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One lesson of the lesson picker: its number badge, its title line, its own
// title when that says more, its counts and, while its deck is being built,
// a progress indicator. A click picks the lesson.
QVButton {
    id: root

    required property int lessonNo
    required property string titleLine
    required property string subtitle
    required property string countsLine
    required property bool reviewBlock
    required property string accessibleLabel
    property bool busy: false

    objectName: "pickerRow-" + lessonNo
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 10
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: titleLine
    Accessible.name: accessibleLabel


    background: Rectangle {
        color: root.hovered && root.enabled ? QVColor.alpha(QVColor.ink, 0.03) : "transparent"

        QVFocusRing {
            control: root
        }
    }

    contentItem: RowLayout {
        spacing: 16
        opacity: root.enabled || root.busy ? 1 : 0.5

        LessonNumberBadge {
            lessonNo: root.lessonNo
            reviewBlock: root.reviewBlock
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                Layout.fillWidth: true
                text: root.titleLine
                textFormat: Text.PlainText
                font.pixelSize: QVType.body.pixelSize
                font.weight: Font.Medium
                color: QVColor.ink
                elide: Text.ElideRight
            }
            Text {
                objectName: "pickerSubtitle"
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                maximumLineCount: 1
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
        BusyIndicator {
            objectName: "pickerRowBusy"
            visible: root.busy
            running: root.busy
            implicitWidth: 24
            implicitHeight: 24
        }
    }
}
