import QtQuick
import QtQuick.Layouts
import Tanviro

// Key figures side by side, 16 apart, sharing the row's width equally.
RowLayout {
    id: root

    property var figures: []

    spacing: 16

    Repeater {
        model: root.figures

        KpiCard {
            objectName: root.objectName + "-" + index
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
