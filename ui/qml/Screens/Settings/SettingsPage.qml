import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The settings section: six groups in a scrolling column over the canvas.
// Its links push their page onto the detail column's stack; the two alerts
// hang on the page.
Item {
    id: root

    property string section: "settings"
    property WindowNavigator navigator
    readonly property alias settings: settings
    readonly property alias resetDialog: resetDialog
    readonly property alias deleteDialog: deleteDialog

    function openPage(page: string) {
        const view = root.StackView.view
        if (page === "profile")
            view.push(profilePage)
        else if (page === "devices")
            view.push(devicesPage)
        else if (page === "password")
            view.push(passwordPage)
        else if (page === "passive")
            view.push(passivePage, { navigator: root.navigator, canGoBack: true })
    }

    objectName: "page-settings"

    SettingsModel {
        id: settings

        model: AppModel
        socialAuth: SocialAuth
    }

    QVCanvasBackground {
        anchors.fill: parent
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            id: form

            x: Math.max(24, (scroll.availableWidth - width) / 2)
            width: Math.min(640, scroll.availableWidth - 48)
            spacing: 24

            Text {
                Layout.topMargin: 24
                text: qsTr("Settings")
                font: QVType.title
                color: QVColor.ink
                Accessible.role: Accessible.Heading
            }
            AccountSection {
                Layout.fillWidth: true
                settings: settings
                onOpenPage: page => root.openPage(page)
            }
            SyncSection {
                Layout.fillWidth: true
                settings: settings
            }
            PassiveSection {
                Layout.fillWidth: true
                onOpenPage: page => root.openPage(page)
            }
            AppearanceSection {
                Layout.fillWidth: true
                settings: settings
            }
            DangerSection {
                id: danger

                Layout.fillWidth: true
                settings: settings
                onConfirmReset: resetDialog.open()
                onConfirmDelete: deleteDialog.open()
            }
            AppInfoSection {
                Layout.fillWidth: true
                Layout.bottomMargin: 24
            }
        }
    }

    ResetProgressDialog {
        id: resetDialog

        parent: Overlay.overlay
        settings: settings
    }
    DeleteAccountDialog {
        id: deleteDialog

        parent: Overlay.overlay
        settings: settings
    }
    // A refusal that repeats the message shown already (no password, twice)
    // brings it into view again.
    Connections {
        target: deleteDialog

        function onConfirmed() {
            danger.revealError()
        }
    }
    // A Google account's fresh sign-in before its deletion waits in the browser.
    GoogleWaitSheet {
        parent: Overlay.overlay
        waiting: SocialAuth.waiting
        onCancelRequested: SocialAuth.cancel()
    }

    Component {
        id: profilePage

        ProfileEditPage {}
    }
    Component {
        id: devicesPage

        DevicesPage {}
    }
    Component {
        id: passwordPage

        ChangePasswordPage {}
    }
    Component {
        id: passivePage

        PassiveSettingsPage {}
    }
}
