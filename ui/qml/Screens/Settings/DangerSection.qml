import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "Danger zone": erasing all learning progress and deleting the account,
// both off while either runs; the message of a failed deletion below.
SettingsGroup {
    id: root

    required property SettingsModel settings

    signal confirmReset
    signal confirmDelete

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
}
