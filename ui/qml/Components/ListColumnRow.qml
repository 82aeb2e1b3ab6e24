import QtQuick
import Tanviro.Design

// One row of a list column: the screen's row content (given `entry` and
// `marked`) beside the accent bar, on the surface fill while marked, with a
// faint divider below. Named by `prefix` and the row number.
QVButton {
    id: row

    required property var item
    required property string itemId
    required property bool marked
    required property int row
    property string prefix: "row"
    property Component content

    objectName: prefix + "-" + row.row
    implicitHeight: loader.implicitHeight + 1
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: marked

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
            id: loader

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 4
            sourceComponent: row.content
            onLoaded: {
                item.entry = Qt.binding(() => row.item)
                item.marked = Qt.binding(() => row.marked)
            }
        }
    }
}
