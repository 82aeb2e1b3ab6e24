import QtQuick
import Tanviro.Design

// The edge between the sidebar and the detail column, which the learner
// drags to widen or narrow the sidebar (the split view shows the resize
// pointer over it). It takes no width of its own: its line is the sidebar's
// last pixel, and the pointer takes it a little either side of the line.
Item {
    id: root

    objectName: "sidebarDivider"
    implicitWidth: 0
    containmentMask: Item {
        x: -3
        width: 7
        height: root.height
    }
    Accessible.role: Accessible.Splitter
    Accessible.name: qsTr("Sidebar width")

    Rectangle {
        x: -1
        width: 1
        height: root.height
        color: QVColor.edge
    }
}
