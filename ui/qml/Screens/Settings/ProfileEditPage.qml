import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "Profile": the display name and the target level, filled from the account
// when shown; Save sends them and closes the page, a failure shows below.
SubPageFrame {
    id: root

    readonly property ProfileForm form: ProfileForm {
        model: AppModel
        onDone: root.back()
    }

    objectName: "profileEditPage"
    title: qsTr("Profile")
    actionText: qsTr("Save")
    actionName: "profile-save"
    actionEnabled: root.form.canSave
    onAction: root.form.save()
    Component.onCompleted: {
        root.form.load()
        nameField.forceActiveFocus()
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
                    text: root.form.name
                    onTextEdited: root.form.name = text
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
                        model: root.form.levels
                        currentIndex: root.form.levels.indexOf(root.form.level)
                        displayText: root.form.level
                        font: QVType.body
                        Accessible.name: qsTr("Target level")
                        onActivated: index => root.form.level = root.form.levels[index]
                    }
                }
            }
        }
        Text {
            objectName: "profileError"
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
