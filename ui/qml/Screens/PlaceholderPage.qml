import QtQuick
import QtQuick.Controls

// Shown until the sections have their screens.
Page {
    id: root

    Label {
        anchors.centerIn: parent
        text: "Tanviro"
        font.pixelSize: 34
    }
}
