import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The account-deletion alert. A password account types its password here;
// other accounts sign in again with their provider after "Delete Account".
ConfirmAlert {
    id: root

    required property SettingsModel settings

    objectName: "deleteAccountDialog"
    title: qsTr("Permanently delete account?")
    message: settings.passwordAccount
             ? qsTr("Enter your password to confirm. The account and ALL data (progress, saved cards, wrong-answer book, devices) will be permanently deleted — cannot be undone.")
             : qsTr("You'll sign in again to confirm. The account and ALL data will be permanently deleted — this cannot be undone.")
    confirmText: qsTr("Delete Account")
    initialFocus: settings.passwordAccount ? passwordField : null
    onConfirmed: settings.performDelete()
    onCancelled: settings.cancelDelete()

    QVTextField {
        id: passwordField

        objectName: "delete-pwd"
        Layout.fillWidth: true
        visible: root.settings.passwordAccount
        echoMode: TextInput.Password
        placeholderText: qsTr("Enter password to confirm")
        title: placeholderText
        text: root.settings.deletePwd
        onTextEdited: root.settings.deletePwd = text
    }
}
