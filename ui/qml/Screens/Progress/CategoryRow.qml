import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One skill of the sidebar: its colour mark, label and figure; a click
// anywhere on the row shows its page (again, clearing the explorer).
QVButton {
    id: root

    required property skillLink link
    required property StatsModel stats

    objectName: "category-" + link.key
    checkable: false
    checked: link.selected
    activeFocusOnTab: true
    implicitWidth: line.implicitWidth + 16
    implicitHeight: line.implicitHeight + 10
    Accessible.role: Accessible.Button
    Accessible.name: link.label + " " + link.value
    onClicked: stats.selectSkill(link.key)

    contentItem: RowLayout {
        id: line

        spacing: 6

        Rectangle {
            implicitWidth: 6
            implicitHeight: 6
            radius: 3
            color: QVColor[root.link.dot] || QVColor.accent
        }
        Text {
            Layout.fillWidth: true
            text: root.link.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: QVType.caption.pixelSize
            font.weight: root.checked ? Font.DemiBold : Font.Normal
            color: root.checked ? QVColor.ink : QVColor.inkSubtle
        }
        Text {
            objectName: "categoryValue"
            text: root.link.value
            textFormat: Text.PlainText
            font: QVType.micro
            color: root.checked ? QVColor.accent : QVColor.inkSubtle
        }
    }
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    background: Rectangle {
        radius: 6
        color: root.checked ? QVColor.alpha(QVColor.accent, 0.1) : "transparent"

        QVFocusRing {
            control: root
        }
    }
}
