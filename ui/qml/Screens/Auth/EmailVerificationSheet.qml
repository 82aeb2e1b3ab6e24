import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The e-mail code sheet: six digits, Verify, Resend after the lock-out, and
// "Later". Each presentation starts afresh.
QVSheet {
    id: root

    objectName: "verificationSheet"
    // Each showing starts afresh.
    onAboutToShow: verification.reset()
    onOpened: codeField.forceActiveFocus()
    title: qsTr("Verify email")
    closeText: qsTr("Later")
    closeName: "verify-code-skip"

    VerificationForm {
        id: verification

        model: AppModel
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 24

        QVIcon {
            Layout.alignment: Qt.AlignHCenter
            symbol: "envelope.badge.shield.half.filled"
            size: 44
            color: QVColor.accent
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Check your inbox")
            font: QVType.title
            color: QVColor.ink
        }
        Text {
            objectName: "addressLine"
            Layout.fillWidth: true
            text: verification.addressLine
            textFormat: Text.PlainText
            font: QVType.body
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        QVTextField {
            id: codeField

            objectName: "verify-code-input"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 260
            implicitHeight: 52
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: 34
            font.weight: Font.DemiBold
            font.family: "monospace"
            placeholderText: "000000"
            title: qsTr("Code")
            text: verification.code
            onTextEdited: {
                verification.code = text
                // Shows what the form kept and goes on following it, so a
                // refused code still empties the field.
                if (text !== verification.code)
                    text = Qt.binding(() => verification.code)
            }
            Component.onCompleted: forceActiveFocus()
        }
        Text {
            objectName: "devCodeLine"
            Layout.fillWidth: true
            visible: verification.devCodeLine.length > 0
            text: verification.devCodeLine
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "verifyError"
            Layout.fillWidth: true
            visible: verification.errorText.length > 0
            text: verification.errorText
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.sakura
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        QVPrimaryButton {
            objectName: "verify-code-submit"
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            text: qsTr("Verify")
            busy: verification.busy
            enabled: verification.canVerify
            onClicked: verification.verify()
        }
        QVLinkButton {
            objectName: "verify-code-resend"
            Layout.alignment: Qt.AlignHCenter
            textFont: QVType.body
            text: verification.resendLabel
            enabled: verification.resendIn <= 0
            onClicked: verification.resend()
        }
    }
}
