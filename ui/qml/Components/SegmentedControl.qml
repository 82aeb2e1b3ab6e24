pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro.Design

// A row of segments of which one is chosen, as the pickers of the exam's
// set-up and sidebar and the dictionary use it. `model` holds the segment
// texts; `currentIndex` says which is chosen and follows the caller's value:
// a click, or Left and Right while the control has the focus, only emits
// `activated(index)`, and the caller writes its value, which the binding of
// `currentIndex` brings back. Setting `currentIndex` emits nothing. One Tab
// stop for the whole row; `label` names it to assistive technology only.
T.Control {
    id: root

    property var model: []
    property int currentIndex: -1
    property string label

    signal activated(int index)

    function choose(index: int) {
        if (index >= 0 && index < segments.count)
            root.activated(index)
    }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 2
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    Keys.onLeftPressed: choose(currentIndex - 1)
    Keys.onRightPressed: choose(currentIndex + 1)

    background: Rectangle {
        radius: QVRadius.control
        color: QVColor.alpha(QVColor.ink, 0.05)
        border.width: 1
        border.color: QVColor.edge

        QVFocusRing {
            control: root
        }
    }

    ButtonGroup {
        id: group
    }

    contentItem: RowLayout {
        spacing: 2

        Repeater {
            id: segments

            model: root.model

            QVButton {
                id: segment

                required property int index
                required property var modelData
                readonly property bool selected: index === root.currentIndex

                // "<control's name>-<index>", so that each picker's segments differ.
                objectName: (root.objectName.length > 0 ? root.objectName : "segment") + "-" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: implicitWidth
                implicitWidth: segmentText.implicitWidth + 24
                implicitHeight: 26
                text: String(modelData)
                checkable: true
                checked: selected
                focusPolicy: Qt.NoFocus
                ButtonGroup.group: group
                Accessible.role: Accessible.PageTab
                Accessible.name: text
                onClicked: {
                    // The caller's value, not the click (nor the group), decides
                    // what is checked.
                    for (let i = 0; i < segments.count; ++i) {
                        const other = segments.itemAt(i)
                        other.checked = Qt.binding(() => other.selected)
                    }
                    root.choose(index)
                }

                background: Rectangle {
                    radius: QVRadius.control - 2
                    color: segment.selected ? QVColor.surface : "transparent"
                    border.width: segment.selected ? 1 : 0
                    border.color: QVColor.alpha(QVColor.accent, 0.5)
                }
                contentItem: Text {
                    id: segmentText

                    text: segment.text
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: segment.selected ? Font.DemiBold : Font.Normal
                    // Unselected labels in ink: the subtle ink fades on the track.
                    color: QVColor.ink
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
