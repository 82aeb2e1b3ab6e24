pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// The lesson's tabs as a row of chips that scrolls sideways where the pane is
// narrower than the row (by a drag, by its scroll bar, or by a mouse wheel
// turned either way), as the other chip strips do, the selected one filled;
// a chip with a count carries it as a badge. A chip is pressed with a click, Space or
// Return; `picked` names its index.
ListView {
    id: root

    // {title, count, label} per tab.
    required property var tabs
    required property int currentTab

    signal picked(int index)

    implicitHeight: 56
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 16
    rightMargin: 16
    topMargin: 8
    bottomMargin: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: root.tabs
    // In the bottom margin, under the chips.
    ScrollBar.horizontal: ScrollBar {}

    SidewaysWheel {
        view: root
    }

    delegate: QVTactileButton {
        id: chip

        required property int index
        required property var modelData
        readonly property bool selected: index === root.currentTab

        objectName: "lessonTab-" + index
        height: root.height - root.topMargin - root.bottomMargin
        implicitWidth: chipRow.implicitWidth + 24
        text: modelData.title
        Accessible.name: modelData.label
        Accessible.role: Accessible.PageTab
        Accessible.selected: selected
        onClicked: root.picked(index)
        onActiveFocusChanged: if (activeFocus) root.positionViewAtIndex(index, ListView.Contain)

        background: Rectangle {
            radius: height / 2
            color: chip.selected ? QVColor.accent : "transparent"
            border.width: chip.selected ? 0 : 1
            border.color: QVColor.alpha(QVColor.inkSubtle, 0.3)

            QVFocusRing {
                control: chip
                radius2: chip.height / 2
            }
        }
        contentItem: Item {
            Row {
                id: chipRow

                anchors.centerIn: parent
                spacing: 4

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.modelData.title
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.Medium
                    color: chip.selected ? QVColor.accentInk : QVColor.inkSubtle
                }
                QVCapsule {
                    objectName: "tabBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: chip.modelData.count > 0
                    text: chip.modelData.count
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.Bold
                    horizontalPadding: 6
                    verticalPadding: 1
                    color: chip.selected ? QVColor.alpha(QVColor.accentInk, 0.25) : QVColor.alpha(QVColor.accent, 0.12)
                    textColor: chip.selected ? QVColor.accentInk : QVColor.inkSubtle
                }
            }
        }
    }
}
