import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The frame of every dashboard card: its content stacked from the leading
// edge, 8 apart, padded 16 on a paper card; a card made taller than its
// content (to match its neighbours in a row) keeps the content at the top.
QVPaperCard {
    id: root

    default property alias content: column.data
    // A card title: upper case, small and subtle.
    property string title

    radius: 10
    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        spacing: 8
    }
}
