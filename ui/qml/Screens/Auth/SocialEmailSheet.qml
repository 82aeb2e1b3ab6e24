import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The e-mail fallback of "Continue with Apple" and "Continue with Google":
// the account's address and an optional name, signed in without a token.
QVSheet {
    id: root

    required property SignInForm form

    // Opens for the provider with an empty address and name.
    function present(provider: string) {
        sheetForm.provider = provider
        sheetForm.email = ""
        sheetForm.name = ""
        open()
        emailField.forceActiveFocus()
    }

    objectName: "socialEmailSheet"
    title: sheetForm.title

    SocialEmailForm {
        id: sheetForm

        form: root.form
        onCloseRequested: root.close()
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        QVTextField {
            id: emailField

            objectName: "socialEmailField"
            Layout.fillWidth: true
            title: sheetForm.emailTitle
            placeholderText: "an.nguyen@example.com"
            clearable: true
            text: sheetForm.email
            onTextChanged: sheetForm.email = text
            onAccepted: nameField.forceActiveFocus(Qt.TabFocusReason)
        }
        QVTextField {
            id: nameField

            objectName: "socialNameField"
            Layout.fillWidth: true
            title: qsTr("Display name (optional)")
            placeholderText: title
            text: sheetForm.name
            onTextChanged: sheetForm.name = text
            onAccepted: sheetForm.submit()
        }
    }
    Text {
        Layout.fillWidth: true
        text: sheetForm.note
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.inkSubtle
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    QVPrimaryButton {
        objectName: "socialContinue"
        Layout.fillWidth: true
        text: qsTr("Continue")
        enabled: sheetForm.canSubmit
        onClicked: sheetForm.submit()
    }
    Text {
        objectName: "socialErrorLine"
        Layout.fillWidth: true
        visible: sheetForm.errorText.length > 0
        text: sheetForm.errorText
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.sakura
        wrapMode: Text.Wrap
    }
}
