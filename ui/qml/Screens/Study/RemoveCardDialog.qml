import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro.Design

// Asks before a card is removed: removing deletes it with its whole review
// history, here and on the service. Only "Remove" goes on.
QVSheet {
    id: root

    property string expression

    signal accepted

    title: qsTr("Remove this card?")
    closeText: qsTr("Cancel")
    parent: Overlay.overlay

    Text {
        objectName: "removeCardText"
        Layout.fillWidth: true
        text: qsTr("“%1” leaves this session and is deleted with its review history, on this computer and on the service. This cannot be undone.").arg(root.expression)
        textFormat: Text.PlainText
        font: QVType.body
        color: QVColor.ink
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        Item {
            Layout.fillWidth: true
        }
        QVLinkButton {
            objectName: "removeCardCancel"
            text: qsTr("Cancel")
            tint: QVColor.inkSubtle
            textFont: QVType.body
            onClicked: root.close()
        }
        QVPrimaryButton {
            objectName: "removeCardConfirm"
            text: qsTr("Remove card")
            tint: QVColor.sakura
            onClicked: {
                root.close()
                root.accepted()
            }
        }
    }
    onOpened: forceActiveFocus()
}
