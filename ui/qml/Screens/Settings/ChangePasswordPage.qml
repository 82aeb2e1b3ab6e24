import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "Change password": the current password and the new one twice; Save is
// on while they pass the rule. A change signs the learner out, so the
// sign-in screen follows; a failure shows below.
SubPageFrame {
    id: root

    readonly property PasswordForm form: PasswordForm {
        model: AppModel
        onDone: root.back()
    }

    objectName: "changePasswordPage"
    title: qsTr("Change password")
    actionText: qsTr("Save")
    actionName: "pwd-save"
    actionEnabled: root.form.canSave
    onAction: root.form.save()
    Component.onCompleted: oldField.forceActiveFocus()

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(520, parent.width - 48)
        spacing: 16

        QVPaperCard {
            Layout.fillWidth: true
            implicitHeight: fields.implicitHeight + 24

            ColumnLayout {
                id: fields

                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12

                QVTextField {
                    id: oldField

                    objectName: "pwd-old"
                    Layout.fillWidth: true
                    echoMode: TextInput.Password
                    placeholderText: qsTr("Current password")
                    title: placeholderText
                    text: root.form.oldPassword
                    onTextEdited: root.form.oldPassword = text
                }
                QVTextField {
                    objectName: "pwd-new"
                    Layout.fillWidth: true
                    echoMode: TextInput.Password
                    placeholderText: qsTr("New password (≥ 6 characters)")
                    title: placeholderText
                    text: root.form.newPassword
                    onTextEdited: root.form.newPassword = text
                }
                QVTextField {
                    objectName: "pwd-confirm"
                    Layout.fillWidth: true
                    echoMode: TextInput.Password
                    placeholderText: qsTr("Re-enter new password")
                    title: placeholderText
                    text: root.form.confirmation
                    onTextEdited: root.form.confirmation = text
                }
            }
        }
        Text {
            objectName: "passwordError"
            Layout.fillWidth: true
            visible: root.form.errorText.length > 0
            text: root.form.errorText
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.sakura
            wrapMode: Text.Wrap
        }
    }
}
