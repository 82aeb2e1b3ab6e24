pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro
import Tanviro.Design

// The fixed-width list column of a practice screen: a header (title, count
// badge and whatever the screen adds below them), a divider, then a spinner
// while loading, the empty view when there is nothing, or the rows. A row is
// made from `rowContent` (which gets `entry` and `marked`); the marked row has
// the accent bar and the surface fill. A failed load shows "Couldn't load",
// the message and "Try again" above the list it keeps. The trailing divider
// closes the column.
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
    property string rowPrefix: "row"
    // Scrolled with the rows, above and below them (optional).
    property Component listHeader
    property Component listFooter
    default property alias headerContent: extra.data

    signal picked(string id)
    signal retry

    color: QVColor.canvas

    ColumnLayout {
        anchors.fill: parent
        anchors.rightMargin: 1
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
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
                    text: root.countText
                }
            }
            ColumnLayout {
                id: extra

                Layout.fillWidth: true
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
            Layout.margins: 12
            visible: root.errorText.length > 0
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
            visible: root.loading
            running: visible
        }
        EmptyState {
            objectName: "listColumnEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.loading && list.count === 0
            title: root.emptyTitle
            symbol: root.emptySymbol
        }
        ListView {
            id: list

            objectName: "listColumnList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.loading && count > 0
            clip: true
            model: root.model
            header: root.listHeader
            footer: root.listFooter
            ScrollBar.vertical: ScrollBar {}
            delegate: T.AbstractButton {
                id: row

                required property var item
                required property string itemId
                required property bool marked
                required property int row

                objectName: root.rowPrefix + "-" + row.row
                width: ListView.view.width
                implicitHeight: content.implicitHeight + 1
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.checkable: true
                Accessible.checked: marked
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.picked(itemId)

                background: Rectangle {
                    color: row.marked ? QVColor.surface : (row.hovered ? QVColor.alpha(QVColor.ink, 0.03) : "transparent")

                    Rectangle {
                        objectName: "accentBar"
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        width: 4
                        color: row.marked ? QVColor.accent : "transparent"
                    }
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        color: QVColor.alpha(QVColor.ink, 0.04)
                    }
                    QVFocusRing {
                        control: row
                        radius2: 4
                    }
                }
                contentItem: Item {
                    Loader {
                        id: content

                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 4
                        sourceComponent: root.rowContent
                        onLoaded: {
                            item.entry = Qt.binding(() => row.item)
                            item.marked = Qt.binding(() => row.marked)
                        }
                    }
                }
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
