pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro
import Tanviro.Design

// The item explorer's state chips, the selected one filled, and its search
// box; both write the dashboard's filter and search. What one line cannot
// hold goes on the next, the search box whole.
FlowLayout {
    id: root

    required property StatsModel stats
    // The chips: label and filter value, in order.
    required property var chips

    spacing: 8

    Repeater {
        model: root.chips

        QVButton {
            id: chip

            required property var modelData

            objectName: "chip-" + modelData.label
            checked: root.stats.skillStateFilter === modelData.value
            activeFocusOnTab: true
            leftPadding: 8
            rightPadding: 8
            topPadding: 3
            bottomPadding: 3
            implicitWidth: chipLabel.implicitWidth + leftPadding + rightPadding
            implicitHeight: chipLabel.implicitHeight + topPadding + bottomPadding
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.label
            Accessible.checked: checked
            onClicked: root.stats.skillStateFilter = modelData.value

            contentItem: Text {
                id: chipLabel

                text: chip.modelData.label
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: chip.checked ? Font.DemiBold : Font.Normal
                color: chip.checked ? QVColor.accentInk : QVColor.inkSubtle
            }
            background: Rectangle {
                radius: height / 2
                color: chip.checked ? QVColor.accent : QVColor.canvas
                border.width: chip.checked ? 0 : 1
                border.color: QVColor.edge

                QVFocusRing {
                    control: chip
                }
            }
        }
    }
    Rectangle {
        implicitWidth: searchRow.implicitWidth + 16
        implicitHeight: searchRow.implicitHeight + 8
        radius: 6
        color: QVColor.canvas
        border.width: 1
        border.color: search.activeFocus ? QVColor.accent : QVColor.edge

        RowLayout {
            id: searchRow

            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 4

            QVIcon {
                symbol: "magnifyingglass"
                size: 11
                color: QVColor.inkSubtle
            }
            T.TextField {
                id: search

                objectName: "explorerSearch"
                Layout.fillWidth: true
                Layout.preferredWidth: 130
                implicitHeight: contentHeight + topPadding + bottomPadding
                font: QVType.micro
                color: QVColor.ink
                selectByMouse: true
                placeholderText: qsTr("Search in group…")
                placeholderTextColor: QVColor.inkSubtle
                Accessible.name: placeholderText
                text: root.stats.skillSearch
                onTextEdited: root.stats.skillSearch = text

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: search.text.length === 0 && search.preeditText.length === 0
                    text: search.placeholderText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: search.font
                    color: search.placeholderTextColor
                }
            }
        }
    }
}
