import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// The word look-up of a passage in a sheet over the window that the learner
// can resize from its lower corner; Escape closes it. The look-up is made
// when the sheet opens and dropped when it closes.
Popup {
    id: root

    property string text

    objectName: "readerLookUp"
    parent: Overlay.overlay
    modal: true
    focus: true
    x: Math.round((parent.width - width) / 2)
    y: Math.round((parent.height - height) / 2)
    width: Math.min(parent.width - 48, 640)
    height: Math.min(parent.height - 48, 520)
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: QVRadius.modal
        color: QVColor.canvas
        border.width: 1
        border.color: QVColor.edge
    }
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.35)
    }

    contentItem: Item {
        Loader {
            anchors.fill: parent
            anchors.margins: 8
            active: root.opened || root.visible
            sourceComponent: AnnotatedTextPage {
                text: root.text
            }
        }
        MouseArea {
            objectName: "readerLookUpResize"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 16
            height: 16
            cursorShape: Qt.SizeFDiagCursor
            property point start
            onPressed: mouse => start = Qt.point(mouse.x, mouse.y)
            onPositionChanged: mouse => {
                root.width = Math.max(320, root.width + mouse.x - start.x)
                root.height = Math.max(240, root.height + mouse.y - start.y)
            }
        }
    }
}
