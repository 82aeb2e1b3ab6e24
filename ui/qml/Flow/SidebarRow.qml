import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One section row of the sidebar: icon, title and, when not 0, the badge.
QVTactileButton {
    id: root

    property string title
    property string symbol
    property string sectionId
    property bool selected: false
    property int badge: 0

    objectName: "row-" + sectionId
    implicitHeight: Math.max(30, rowLayout.implicitHeight + 12)
    text: title
    checkable: false
    // Rows keep their size when pressed: the press feel is only the dimming.
    scale: 1
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.selected: selected

    background: Rectangle {
        radius: 8
        color: root.selected ? QVColor.alpha(QVColor.accent, 0.12)
                             : root.hovered ? QVColor.alpha(QVColor.ink, 0.05) : "transparent"

        QVFocusRing {
            control: root
            radius2: 8
        }
    }

    contentItem: RowLayout {
        id: rowLayout

        spacing: 8

        Item {
            Layout.leftMargin: 8
            implicitWidth: 20
            implicitHeight: 20

            QVIcon {
                anchors.centerIn: parent
                symbol: root.symbol
                size: 15
                color: root.selected ? QVColor.accent
                                     : root.hovered ? QVColor.inkSubtle : QVColor.alpha(QVColor.inkSubtle, 0.75)
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: root.selected ? Font.DemiBold : Font.Medium
            color: root.selected ? QVColor.accent : root.hovered ? QVColor.ink : QVColor.inkSubtle
            elide: Text.ElideRight
        }
        Rectangle {
            objectName: "badge"
            Layout.rightMargin: 8
            visible: root.badge !== 0
            implicitWidth: badgeText.implicitWidth + 12
            implicitHeight: badgeText.implicitHeight + 3
            radius: height / 2
            color: QVColor.accent

            Text {
                id: badgeText

                anchors.centerIn: parent
                text: root.badge
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.Bold
                color: QVColor.accentInk
            }
        }
    }
}
