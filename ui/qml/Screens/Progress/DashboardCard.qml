import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The frame of every dashboard card: its content stacked from the leading
// edge, 8 apart, padded 16 on a paper card, under a header of the card's
// title (upper case, small and subtle, wrapping rather than cut) and, at the
// trailing end, a figure and what the card puts beside it. A card without a title has no header; a
// card made taller than its content (to match its row) keeps it at the top.
QVPaperCard {
    id: root

    default property alias content: column.data
    property string title
    property alias titleName: titleText.objectName
    // The header's figure: its text, name, colour and weight.
    property string detail
    property alias detailName: detailText.objectName
    property color detailColor: QVColor.inkSubtle
    property int detailWeight: QVType.micro.weight
    // Items after the figure, at the header's end (under the title when
    // the card is too narrow for one line).
    property alias accessories: accessorySlot.data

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

        GridLayout {
            id: header

            // The accessories go under the title and figure when one line
            // cannot hold them all at full width.
            readonly property bool oneLine: width >= titleText.implicitWidth + detailText.implicitWidth
                                                     + accessorySlot.implicitWidth + 2 * columnSpacing

            Layout.fillWidth: true
            visible: root.title.length > 0
            columns: oneLine ? 3 : 2
            columnSpacing: 8
            rowSpacing: 8

            Text {
                id: titleText

                objectName: "cardTitle"
                Layout.fillWidth: true
                // Wraps to the width it gets, onto a second line in a
                // narrow card; asks for none.
                Layout.preferredWidth: 0
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.inkSubtle
            }
            Text {
                id: detailText

                visible: text.length > 0
                text: root.detail
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: root.detailWeight
                color: root.detailColor
            }
            RowLayout {
                id: accessorySlot

                Layout.columnSpan: header.oneLine ? 1 : 2
                Layout.fillWidth: !header.oneLine
                visible: children.length > 0
                spacing: 8
            }
        }
    }
}
