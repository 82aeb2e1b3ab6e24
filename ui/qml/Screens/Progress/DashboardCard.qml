import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The frame of every dashboard card: its content stacked from the leading
// edge, 8 apart, padded 16 on a paper card, under a header of the card's
// title (upper case, small and subtle, wrapping between words rather than
// cut) and, at the trailing end, a figure and what the card puts beside it;
// the figure goes under the title when it leaves the title's longest word no
// room. A card without a title has no header; a card made taller than its
// content (to match its row) keeps it at the top.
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

        // The header stands in an item of its own rather than in the
        // column's layout: laid out inside another layout, a grid whose
        // arrangement changes while its size does (the card's first frames)
        // kept its first arrangement, the accessories under the title.
        Item {
            Layout.fillWidth: true
            implicitWidth: header.implicitWidth
            implicitHeight: header.implicitHeight
            visible: root.title.length > 0

            GridLayout {
                id: header

                // Whether there is a figure, read from its text rather than
                // from its being shown, which a screen pushed over the page
                // also takes away (the header would be laid out anew under
                // it, with another height).
                readonly property bool hasDetail: root.detail.length > 0
                // The figure's width on one line, read apart from the text
                // that may wrap it under the title.
                readonly property real detailWidth: hasDetail ? Math.ceil(detailMetrics.advanceWidth) : 0
                // The figure stays beside the title while the title's longest
                // word keeps room beside it; else it goes under the title.
                readonly property bool detailBeside: !hasDetail
                    || width - detailWidth - columnSpacing >= titleText.longestWord
                // The accessories join them when one line holds all three at
                // full width; else they go under the title and figure.
                readonly property bool oneLine: detailBeside
                    && width >= titleText.lineWidth + detailWidth + accessorySlot.implicitWidth + 2 * columnSpacing

                width: parent.width
                columns: oneLine ? 3 : detailBeside ? 2 : 1
                columnSpacing: 8
                rowSpacing: 8

                TextMetrics {
                    id: detailMetrics

                    font: detailText.font
                    text: detailText.text
                }

                // Wraps between words to the width it gets, onto more lines in
                // a narrow card; asks for none.
                QVWordText {
                    id: titleText

                    objectName: "cardTitle"
                    Layout.row: 0
                    Layout.column: 0
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    text: root.title
                    baseFont: Qt.font({ pixelSize: QVType.micro.pixelSize, weight: Font.DemiBold })
                    leastScale: 0.8
                    color: QVColor.inkSubtle
                }
                Text {
                    id: detailText

                    Layout.row: header.detailBeside ? 0 : 1
                    Layout.column: header.detailBeside ? 1 : 0
                    Layout.maximumWidth: header.width
                    visible: header.hasDetail
                    text: root.detail
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: root.detailWeight
                    color: root.detailColor
                }
                RowLayout {
                    id: accessorySlot

                    Layout.row: header.oneLine ? 0 : header.detailBeside ? 1 : 2
                    Layout.column: header.oneLine ? 2 : 0
                    Layout.columnSpan: header.oneLine ? 1 : header.columns
                    Layout.fillWidth: !header.oneLine
                    visible: children.length > 0
                    spacing: 8
                }
            }
        }
    }
}
