pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The kind chips of the deck column: All, Vocabulary and Kanji, the running
// filter's chip filled in the accent. A chip narrows whatever deck runs and
// starts it again.
RowLayout {
    id: root

    required property RapidReviewSession session

    spacing: 6

    Repeater {
        model: [{ raw: "all", title: qsTr("All") }, { raw: "vocab", title: qsTr("Vocabulary") },
            { raw: "kanji", title: qsTr("Kanji") }]

        QVTactileButton {
            id: chip

            required property var modelData
            readonly property bool selected: root.session.kindFilter === chip.modelData.raw

            objectName: "rapid-kind-" + chip.modelData.raw
            focusPolicy: Qt.TabFocus
            text: chip.modelData.title
            implicitWidth: chipText.implicitWidth + 20
            implicitHeight: chipText.implicitHeight + 8
            Accessible.checkable: true
            Accessible.checked: chip.selected
            onClicked: root.session.chooseFilter(chip.modelData.raw)
            contentItem: Text {
                id: chipText

                text: chip.text
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: chip.selected ? Font.DemiBold : Font.Normal
                color: chip.selected ? QVColor.accentInk : QVColor.inkSubtle
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: height / 2
                color: chip.selected ? QVColor.accent : QVColor.surface
                border.width: chip.selected ? 0 : 1
                border.color: QVColor.edge

                QVFocusRing {
                    control: chip
                    radius2: height / 2
                }
            }
        }
    }
    Item {
        Layout.fillWidth: true
    }
}
