import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "Profile": the display name and the target level, filled from the account
// when shown; Save sends them and closes the page, a failure shows below.
SubPageFrame {
    id: root

    readonly property alias form: form

    objectName: "profileEditPage"
    title: qsTr("Profile")
    actionText: qsTr("Save")
    actionName: "profile-save"
    actionEnabled: form.canSave
    onAction: form.save()
    Component.onCompleted: {
        form.load()
        nameField.forceActiveFocus()
    }

    ProfileForm {
        id: form

        model: AppModel
        onDone: root.back()
    }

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
                    id: nameField

                    objectName: "profile-name"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Display name")
                    title: placeholderText
                    text: form.name
                    onTextEdited: form.name = text
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    Text {
                        Layout.fillWidth: true
                        text: qsTr("Target level")
                        font: QVType.body
                        color: QVColor.ink
                    }
                    ComboBox {
                        objectName: "profile-level"
                        Layout.preferredWidth: 120
                        model: form.levels
                        currentIndex: form.levels.indexOf(form.level)
                        displayText: form.level
                        font: QVType.body
                        Accessible.name: qsTr("Target level")
                        onActivated: index => form.level = form.levels[index]
                    }
                }
            }
        }
        Text {
            objectName: "profileError"
            Layout.fillWidth: true
            visible: form.errorText.length > 0
            text: form.errorText
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.sakura
            wrapMode: Text.Wrap
        }
    }
}
