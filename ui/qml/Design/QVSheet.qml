import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A modal sheet centred over the window: a title bar with the cancel-side
// button and the content below. Escape closes it like the button.
Popup {
    id: root

    property string title
    property string closeText: qsTr("Close")
    property string closeName: "sheetClose"
    default property alias content: body.data

    modal: true
    focus: true
    anchors.centerIn: parent
    width: 440
    padding: 24
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        radius: QVRadius.modal
        color: QVColor.canvas
        border.width: 1
        border.color: QVColor.edge
    }
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.35)
    }

    contentItem: ColumnLayout {
        spacing: 16

        RowLayout {
            Layout.fillWidth: true

            QVLinkButton {
                objectName: root.closeName
                text: root.closeText
                onClicked: root.close()
            }
            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: QVType.body.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.ink
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }
            Item {
                implicitWidth: 40
            }
        }
        ColumnLayout {
            id: body

            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 24
        }
    }
}
