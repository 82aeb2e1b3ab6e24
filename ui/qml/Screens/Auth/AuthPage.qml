import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The sign-in and sign-up screen: the brand panel and the form, with the
// e-mail fallback sheet, the Google waiting sheet and the password reset
// sheet over it.
Item {
    id: root

    readonly property SignInForm form: SignInForm {
        model: AppModel
        socialAuth: SocialAuth
        onSocialSheetRequested: provider => social.present(provider)
    }

    readonly property alias socialSheet: social
    readonly property alias resetSheet: reset
    readonly property alias googleSheet: google

    objectName: "authPage"

    RowLayout {
        anchors.fill: parent
        spacing: 0

        BrandPanel {
            Layout.preferredWidth: 400
            Layout.fillHeight: true
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            QVCanvasBackground {
                anchors.fill: parent
            }
            SignInFormColumn {
                anchors.centerIn: parent
                width: Math.min(340, parent.width - 64)
                form: root.form
                onForgotRequested: reset.present()
            }
        }
    }

    SocialEmailSheet {
        id: social

        form: root.form
        parent: Overlay.overlay
    }

    GoogleWaitSheet {
        id: google

        waiting: root.form.googleWaiting
        parent: Overlay.overlay
        onCancelRequested: root.form.cancelGoogle()
    }

    PasswordResetSheet {
        id: reset

        form: root.form
        parent: Overlay.overlay
    }
}
