import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "Account": who is signed in, the account's pages, e-mail verification and
// sign-out.
SettingsGroup {
    id: root

    required property SettingsModel settings

    signal openPage(string page)

    title: qsTr("Account")

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 10
        spacing: 16

        AvatarSquare {
            source: root.settings.avatarSource
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "accountName"
                Layout.fillWidth: true
                text: root.settings.userName
                textFormat: Text.PlainText
                font.pixelSize: QVType.body.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.ink
                elide: Text.ElideRight
            }
            Text {
                objectName: "accountEmail"
                Layout.fillWidth: true
                text: root.settings.userEmail
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                elide: Text.ElideRight
            }
        }
    }
    SettingsRow {
        objectName: "editProfile"
        visible: root.settings.signedIn
        text: qsTr("Edit profile")
        symbol: "person.crop.circle"
        link: true
        onClicked: root.openPage("profile")
    }
    SettingsRow {
        objectName: "signedInDevices"
        visible: root.settings.signedIn
        text: qsTr("Signed-in devices")
        symbol: "iphone.and.ipad"
        link: true
        onClicked: root.openPage("devices")
    }
    SettingsRow {
        objectName: "verifyEmail"
        visible: root.settings.showVerifyEmail
        text: qsTr("Verify email")
        symbol: "envelope.badge"
        onClicked: root.settings.verifyEmail()
    }
    SettingsRow {
        objectName: "changePassword"
        visible: root.settings.passwordAccount
        text: qsTr("Change password")
        symbol: "key"
        link: true
        onClicked: root.openPage("password")
    }
    SettingsRow {
        objectName: "signOut"
        text: root.settings.signingOut ? qsTr("Signing out…") : qsTr("Sign out")
        enabled: !root.settings.signingOut
        destructive: true
        onClicked: root.settings.signOut()
    }
}
