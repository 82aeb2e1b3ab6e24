import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The worksheet's preview pane: the title with how many kanji are loaded,
// the previous and next page buttons around the position, the export
// control, and the shown page as it is printed, as wide as the pane less 32
// points, its height scrolled.
Item {
    id: root

    required property WorksheetModel sheet
    property string title

    objectName: "worksheet"

    Rectangle {
        anchors.fill: parent
        color: QVColor.canvas
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 8
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "worksheetTitle"
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.lead
                    color: QVColor.ink
                    Accessible.role: Accessible.Heading
                }
                Text {
                    objectName: "worksheetSubtitle"
                    Layout.fillWidth: true
                    text: Counts.text(root.sheet.kanjiCount, qsTr("5 per page · %1 character · standard grid"),
                                      qsTr("5 per page · %1 characters · standard grid"))
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
            }
            LessonIconButton {
                objectName: "worksheet-previous"
                enabled: root.sheet.hasPrevious
                symbol: "chevron.left"
                text: qsTr("Previous page")
                onClicked: root.sheet.previousPage()
            }
            Text {
                objectName: "worksheet-position"
                text: (root.sheet.page + 1) + "/" + root.sheet.pageCount
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.ink
            }
            LessonIconButton {
                objectName: "worksheet-next"
                enabled: root.sheet.hasNext
                symbol: "chevron.right"
                text: qsTr("Next page")
                onClicked: root.sheet.nextPage()
            }
            ExportControl {
                sheet: root.sheet
            }
        }
        Flickable {
            id: scroller

            objectName: "worksheetScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: preview.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            // Another page opens at its top.
            OpensAtTop {
                flickable: scroller
                key: String(root.sheet.page)
            }

            WorksheetPreview {
                id: preview

                objectName: "worksheetPreview"
                width: scroller.width
                height: implicitHeight
                sheet: root.sheet
                outlineColor: QVColor.alpha(QVColor.inkSubtle, 0.3)
            }
        }
    }
}
