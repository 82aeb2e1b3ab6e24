import QtQuick
import QtQuick.Controls
import "Screens"

ApplicationWindow {
    id: root

    title: "Tanviro"
    minimumWidth: 1020
    minimumHeight: 600
    width: 1180
    height: 680
    visible: true

    PlaceholderPage {
        anchors.fill: parent
    }
}
