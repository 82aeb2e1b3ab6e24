import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro.Design

// A modal alert that asks before an action: title, message, optional content
// and two buttons, the action (`confirmText`, drawn as destructive) first and
// the cancel button (`cancelText`, "Cancel" unless told). Every way of closing
// it other than the action button (the cancel button, Escape) cancels.
// Return presses the focused button; the cancel button has the focus when it
// opens.
Dialog {
    id: root

    property string message
    property string confirmText
    property string cancelText: qsTr("Cancel")
    // The action button's colour: destructive unless told.
    property color confirmTint: QVColor.sakura
    // The item that takes the focus when the alert opens; none: Cancel.
    property Item initialFocus: null
    default property alias content: extra.data
    property bool confirming: false
    // Whether the cancel button (not Escape) closed it: read in onCancelled.
    property bool cancelPressed: false

    signal confirmed
    signal cancelled

    modal: true
    anchors.centerIn: parent
    width: 380
    padding: 20
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: {
        confirming = false
        cancelPressed = false
    }
    onOpened: {
        const first = initialFocus ?? cancelButton
        // Kept from the last showing, the focus came back without its ring:
        // it is given anew, as by Tab, at every showing.
        if (first.activeFocus)
            first.focus = false
        first.forceActiveFocus(Qt.TabFocusReason)
    }
    onClosed: confirming ? confirmed() : cancelled()

    background: Rectangle {
        radius: QVRadius.modal
        color: QVColor.canvas
        border.width: 1
        border.color: QVColor.edge
    }
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    header: Text {
        topPadding: 20
        leftPadding: 20
        rightPadding: 20
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: QVType.body.pixelSize
        font.weight: Font.DemiBold
        color: QVColor.ink
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
    }

    contentItem: ColumnLayout {
        spacing: 16

        Text {
            objectName: "alertMessage"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            font: QVType.note
            color: QVColor.ink
            wrapMode: Text.Wrap
        }
        ColumnLayout {
            id: extra

            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Item {
                Layout.fillWidth: true
            }
            AlertButton {
                objectName: "alertConfirm"
                text: root.confirmText
                tint: root.confirmTint
                onClicked: {
                    root.confirming = true
                    root.close()
                }
            }
            AlertButton {
                id: cancelButton

                objectName: "alertCancel"
                text: root.cancelText
                tint: QVColor.inkSubtle
                onClicked: {
                    root.cancelPressed = true
                    root.close()
                }
            }
        }
    }
}
