import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One result of the dictionary: an accent bar while it is the shown item,
// the title with its subtitle (reading or Sino-Vietnamese readings), the
// meaning on one line and the level badge, under a faint divider.
QVButton {
    id: root

    required property string title
    required property string subtitle
    required property string meaning
    required property string level
    required property bool active

    implicitHeight: content.implicitHeight + 18 + 1
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: title
    Accessible.name: title + (subtitle.length > 0 ? ", " + subtitle : "") + (meaning.length > 0 ? ", " + meaning : "")
                     + (level.length > 0 ? ", " + level : "")
    Accessible.checkable: true
    Accessible.checked: active

    background: Rectangle {
        color: root.active ? QVColor.surface : (root.hovered ? QVColor.alpha(QVColor.ink, 0.03) : "transparent")

        Rectangle {
            objectName: "accentBar"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 4
            color: root.active ? QVColor.accent : "transparent"
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: QVColor.alpha(QVColor.ink, 0.04)
        }
        QVFocusRing {
            control: root
            radius2: 4
        }
    }

    contentItem: Item {
        RowLayout {
            id: content

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            anchors.topMargin: 9
            spacing: 6

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 2

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Text {
                        objectName: "rowTitle"
                        text: root.title
                        textFormat: Text.PlainText
                        font: QVType.dictTitle
                        color: QVColor.ink
                    }
                    Text {
                        objectName: "rowSubtitle"
                        Layout.fillWidth: true
                        visible: root.subtitle.length > 0
                        text: root.subtitle
                        textFormat: Text.PlainText
                        font: QVType.micro
                        color: root.active ? QVColor.accent : QVColor.inkSubtle
                        elide: Text.ElideRight
                    }
                    Item {
                        Layout.fillWidth: true
                        visible: root.subtitle.length === 0
                    }
                }
                Text {
                    objectName: "rowMeaning"
                    Layout.fillWidth: true
                    text: root.meaning
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.inkSubtle
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Rectangle {
                objectName: "levelBadge"
                Layout.alignment: Qt.AlignTop
                visible: root.level.length > 0
                implicitWidth: badge.implicitWidth + 12
                implicitHeight: badge.implicitHeight + 4
                radius: height / 2
                color: QVColor.canvas

                Text {
                    id: badge

                    anchors.centerIn: parent
                    text: root.level
                    textFormat: Text.PlainText
                    font: QVType.levelBadge
                    color: QVColor.inkSubtle
                }
            }
        }
    }
}
