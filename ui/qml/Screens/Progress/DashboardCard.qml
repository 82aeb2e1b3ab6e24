import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The frame of every dashboard card: its content stacked from the leading
// edge, 8 apart, padded 16 on a paper card.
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

        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
    }
}
