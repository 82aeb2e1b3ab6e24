import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One row of the study master list: the card's expression and reading, its
// interval text and its status dot. The list decides what a click does.
QVButton {
    id: root

    property string expression
    property string reading
    property string intervalText
    // The design colour of the dot: "navy", "ochre", "matcha" or "accent".
    property string dotColor: "accent"
    property bool selected: false

    implicitWidth: 310
    implicitHeight: content.implicitHeight + 18
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: expression
    Accessible.name: expression + " " + reading + ", " + intervalText

    returnFirst: true

    background: Rectangle {
        color: root.selected ? QVColor.surface : (root.hovered ? QVColor.alpha(QVColor.ink, 0.02) : "transparent")

        Rectangle {
            // The faint shadow under the selected row.
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            z: -1
            color: Qt.rgba(0, 0, 0, root.selected ? 0.04 : 0)
        }
        Rectangle {
            // The selection bar.
            width: 4
            height: parent.height
            color: root.selected ? QVColor.accent : "transparent"
        }
        QVFocusRing {
            control: root
            anchors.margins: 1
            radius2: 2
        }
    }

    contentItem: RowLayout {
        id: content

        spacing: 8

        Item {
            implicitWidth: 4
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: root.expression
                textFormat: Text.PlainText
                font.family: QVType.japaneseSerif
                font.pixelSize: 19
                font.weight: Font.DemiBold
                color: QVColor.ink
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: root.reading
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: 11
                color: QVColor.inkSubtle
                elide: Text.ElideRight
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            Layout.rightMargin: 8
            spacing: 5

            Text {
                objectName: "intervalText"
                Layout.alignment: Qt.AlignRight
                text: root.intervalText
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: root.selected ? Font.Bold : Font.Medium
                color: root.selected ? QVColor.accent : QVColor.alpha(QVColor.inkSubtle, 0.9)
                leftPadding: root.selected ? 5 : 0
                rightPadding: root.selected ? 5 : 0
                topPadding: root.selected ? 1 : 0
                bottomPadding: root.selected ? 1 : 0

                Rectangle {
                    anchors.fill: parent
                    z: -1
                    radius: 4
                    color: QVColor.alpha(QVColor.accent, 0.1)
                    visible: root.selected
                }
            }
            Rectangle {
                objectName: "statusDot"
                Layout.alignment: Qt.AlignRight
                implicitWidth: 6
                implicitHeight: 6
                radius: 3
                color: QVColor[root.dotColor] || QVColor.accent
            }
        }
    }
}
