import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The password reset sheet: the address, then the code and the new
// password, then the confirmation. It shares the form's e-mail and busy flag.
QVSheet {
    id: root

    required property SignInForm form

    function present() {
        reset.open()
        open()
    }

    objectName: "passwordResetSheet"
    title: qsTr("Reset password")

    PasswordResetForm {
        id: reset

        form: root.form
        onCloseRequested: root.close()
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        visible: reset.step === 0

        QVTextField {
            objectName: "resetEmailField"
            Layout.fillWidth: true
            title: qsTr("Account email")
            placeholderText: "an.nguyen@example.com"
            clearable: true
            text: root.form.email
            onTextChanged: root.form.email = text
            onAccepted: reset.submit()
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Tanviro will send a 6-digit code to your email — check Spam too.")
            font: QVType.caption
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        visible: reset.step === 1

        QVTextField {
            objectName: "resetCodeField"
            Layout.fillWidth: true
            title: qsTr("6-digit code")
            placeholderText: title
            text: reset.code
            onTextChanged: reset.code = text
        }
        QVTextField {
            objectName: "resetPasswordField"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            title: qsTr("New password (min 6 characters)")
            placeholderText: title
            text: reset.newPassword
            onTextChanged: reset.newPassword = text
            onAccepted: reset.submit()
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: reset.step !== 0 && reset.step !== 1

        QVIcon {
            Layout.alignment: Qt.AlignHCenter
            symbol: "checkmark.circle.fill"
            size: 44
            color: QVColor.matcha
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Password changed — other sessions were signed out.")
            font: QVType.caption
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
    Text {
        objectName: "resetStatus"
        Layout.fillWidth: true
        visible: reset.message.length > 0
        text: reset.message
        textFormat: Text.PlainText
        font: QVType.caption
        color: reset.messageIsError ? QVColor.sakura : QVColor.matcha
        wrapMode: Text.Wrap
    }
    QVPrimaryButton {
        objectName: "resetSubmit"
        Layout.fillWidth: true
        text: reset.submitLabel
        enabled: reset.canSubmit
        onClicked: reset.submit()
    }
    QVLinkButton {
        objectName: "resetResend"
        Layout.alignment: Qt.AlignHCenter
        visible: reset.step === 1
        enabled: !reset.busy
        text: qsTr("Resend code")
        onClicked: reset.resend()
    }
}
