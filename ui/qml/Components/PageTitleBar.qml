import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The bar at the top of a section's page, where the window's toolbar shows
// the page's title: the title on the left, the page's own controls (the
// bar's children) on the right, a line under it.
Item {
    id: root

    property string title
    default property alias controls: row.data

    implicitHeight: row.height + line.height

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        height: 44
        spacing: 8

        Text {
            objectName: "pageTitleText"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: QVType.lead.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.ink
            Accessible.role: Accessible.Heading
            Accessible.name: root.title
        }
    }
    Rectangle {
        id: line

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: row.bottom
        height: 1
        color: QVColor.edge
    }
}
