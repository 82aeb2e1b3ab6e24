import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The form: social buttons, the e-mail and password fields, the error line,
// submit, the mode toggle and "Forgot password?". Return moves name → e-mail
// → password → submit.
ColumnLayout {
    id: root

    required property SignInForm form

    signal forgotRequested

    spacing: 16

    SocialButton {
        objectName: "appleButton"
        Layout.fillWidth: true
        symbol: "apple.logo"
        text: qsTr("Continue with Apple")
        enabled: !root.form.busy
        onClicked: root.form.appleTap()
    }
    SocialButton {
        objectName: "googleButton"
        Layout.fillWidth: true
        mark: "G"
        text: qsTr("Continue with Google")
        enabled: !root.form.busy
        onClicked: root.form.googleTap()
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.alpha(QVColor.inkSubtle, 0.4)
        }
        Text {
            text: qsTr("or with email")
            font: QVType.caption
            color: QVColor.inkSubtle
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.alpha(QVColor.inkSubtle, 0.4)
        }
    }
    QVTextField {
        id: nameField

        objectName: "nameField"
        Layout.fillWidth: true
        visible: root.form.isRegister
        title: qsTr("Display name")
        placeholderText: qsTr("Nguyễn Văn An")
        text: root.form.name
        onTextEdited: root.form.name = text
        onAccepted: emailField.forceActiveFocus(Qt.TabFocusReason)
    }
    QVTextField {
        id: emailField

        objectName: "emailField"
        Layout.fillWidth: true
        title: qsTr("Email")
        placeholderText: "an.nguyen@example.com"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
        clearable: true
        text: root.form.email
        onTextChanged: root.form.email = text
        onAccepted: passwordField.forceActiveFocus(Qt.TabFocusReason)
    }
    Text {
        objectName: "emailHint"
        Layout.fillWidth: true
        visible: root.form.showEmailHint
        text: qsTr("Invalid email — e.g. %1").arg("an.nguyen@example.com")
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.sakura
        wrapMode: Text.Wrap
    }
    QVTextField {
        id: passwordField

        objectName: "passwordField"
        Layout.fillWidth: true
        echoMode: TextInput.Password
        title: root.form.isRegister ? qsTr("At least 6 characters") : qsTr("Password")
        placeholderText: title
        text: root.form.password
        onTextChanged: root.form.password = text
        onAccepted: root.form.submit()
    }
    Text {
        objectName: "errorLine"
        Layout.fillWidth: true
        visible: root.form.errorText.length > 0
        text: root.form.errorText
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.sakura
        wrapMode: Text.Wrap
    }
    QVPrimaryButton {
        objectName: "submitButton"
        Layout.fillWidth: true
        text: root.form.submitLabel
        enabled: root.form.canSubmit
        onClicked: root.form.submit()
    }
    QVLinkButton {
        objectName: "modeToggle"
        Layout.alignment: Qt.AlignHCenter
        text: root.form.isRegister ? qsTr("Have an account? Sign in") : qsTr("No account? Sign up")
        onClicked: root.form.isRegister = !root.form.isRegister
    }
    QVLinkButton {
        objectName: "forgotButton"
        Layout.alignment: Qt.AlignHCenter
        visible: !root.form.isRegister
        tint: QVColor.inkSubtle
        text: qsTr("Forgot password?")
        onClicked: root.forgotRequested()
    }
}
