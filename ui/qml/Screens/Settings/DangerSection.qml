import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "Danger zone": erasing all learning progress and deleting the account,
// both off while either runs; the message of a failed deletion below, brought
// into view when it appears, however far the form was scrolled.
SettingsGroup {
    id: root

    required property SettingsModel settings

    signal confirmReset
    signal confirmDelete

    // Brings the message of a failed deletion into view, laid out at its
    // place, once the events in hand are done.
    function revealError() {
        Qt.callLater(() => {
            if (!deleteError.visible)
                return
            for (let item = deleteError.parent; item; item = item.parent)
                item.ensurePolished()
            QVScroll.revealInFlickables(deleteError, 16)
        })
    }

    title: qsTr("Danger zone")
    footer: qsTr("All SRS cards, streaks and stats will be permanently deleted — on the server and this device.")

    SettingsRow {
        objectName: "deleteProgress"
        text: qsTr("Delete all learning progress")
        symbol: "trash"
        destructive: true
        enabled: !root.settings.resetting
        onClicked: root.confirmReset()
    }
    SettingsRow {
        objectName: "deleteAccount"
        text: qsTr("Permanently delete account")
        symbol: "person.crop.circle.badge.xmark"
        destructive: true
        enabled: !root.settings.resetting && root.settings.signedIn
        onClicked: root.confirmDelete()
    }
    Text {
        id: deleteError

        objectName: "deleteError"
        Layout.fillWidth: true
        Layout.margins: 10
        visible: root.settings.deleteError.length > 0
        text: root.settings.deleteError
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.sakura
        wrapMode: Text.Wrap
    }

    Connections {
        target: root.settings

        function onDeleteErrorChanged() {
            root.revealError()
        }
    }
}
