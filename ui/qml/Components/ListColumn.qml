import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The fixed-width list column of a practice screen: a header (title, count
// badge and whatever the screen adds below them), a divider, then a spinner
// while loading, the empty view when there is nothing, or the rows. A row is
// made from `rowContent` (which gets `entry` and `marked`); the marked row has
// the accent bar and the surface fill. With `sectionRole` set, rows of one
// value of that role stand under a header, `sectionTitle(value)` in upper
// case. With no `emptyTitle`, an empty list stays empty. A failed load shows
// "Couldn't load", the message and "Try again" above the list it keeps. A screen
// whose list is not rows gives its own `body`, which then fills the place
// of all four. The trailing divider closes the column.
Rectangle {
    id: root

    property string title
    property string countText
    property var model
    property Component rowContent
    property bool loading
    property string errorText
    property string emptyTitle
    property string emptySymbol
    property string emptyText
    property string rowPrefix: "row"
    // Scrolled with the rows, above and below them (optional).
    property Component listHeader
    property Component listFooter
    property string sectionRole
    property var sectionTitle: section => section
    property Component body
    default property alias headerContent: extra.data

    signal picked(string id)
    signal retry

    color: QVColor.canvas

    ColumnLayout {
        anchors.fill: parent
        anchors.rightMargin: 1
        spacing: 0

        // The header keeps its own height (a nested layout would otherwise
        // share the free height with the list, above all when the screen
        // adds nothing below the title).
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.margins: 16
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    objectName: "listColumnTitle"
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: QVType.body.pixelSize
                    font.weight: Font.Bold
                    color: QVColor.ink
                    Accessible.role: Accessible.Heading
                }
                CountBadge {
                    objectName: "listColumnCount"
                    visible: root.countText.length > 0
                    text: root.countText
                }
            }
            ColumnLayout {
                id: extra

                Layout.fillWidth: true
                Layout.fillHeight: false
                spacing: 4
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.edge
        }
        ColumnLayout {
            objectName: "listColumnFailure"
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.margins: 12
            visible: !root.body && root.errorText.length > 0
            spacing: 4

            Text {
                text: qsTr("Couldn't load")
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.sakura
            }
            Text {
                objectName: "listColumnError"
                Layout.fillWidth: true
                text: root.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: QVType.micro
                color: QVColor.inkSubtle
            }
            QVGlassButton {
                objectName: "listColumnRetry"
                text: qsTr("Try again")
                tint: QVColor.action
                onClicked: root.retry()
            }
        }
        BusyIndicator {
            objectName: "listColumnSpinner"
            Layout.alignment: Qt.AlignCenter
            Layout.fillHeight: true
            visible: !root.body && root.loading
            running: visible
        }
        EmptyState {
            objectName: "listColumnEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.body && !root.loading && list.count === 0 && root.emptyTitle.length > 0
            title: root.emptyTitle
            symbol: root.emptySymbol
            text: root.emptyText
        }
        // An empty list with no empty view still keeps the header at the top.
        Item {
            Layout.fillHeight: true
            visible: !root.body && !root.loading && list.count === 0 && root.emptyTitle.length === 0
        }
        Loader {
            objectName: "listColumnBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: !!root.body
            visible: active
            sourceComponent: root.body
        }
        ListView {
            id: list

            objectName: "listColumnList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.body && !root.loading && count > 0
            clip: true
            model: root.model
            header: root.listHeader
            footer: root.listFooter
            ScrollBar.vertical: ScrollBar {}
            section.property: root.sectionRole
            section.criteria: ViewSection.FullString
            section.delegate: Text {
                required property string section

                objectName: root.rowPrefix + "-group-" + section
                width: list.width
                leftPadding: 16
                rightPadding: 16
                topPadding: 8
                bottomPadding: 4
                text: String(root.sectionTitle(section)).toUpperCase()
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: QVType.groupHeader
                color: QVColor.inkSubtle
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            delegate: ListColumnRow {
                id: listRow

                width: ListView.view.width
                prefix: root.rowPrefix
                content: root.rowContent
                onClicked: root.picked(listRow.itemId)
            }
        }
    }
    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: QVColor.edge
    }
}
