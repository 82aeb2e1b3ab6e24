import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One device: its symbol, name (with the "This device" badge), the system
// and day of last activity, and its state or the sign-out button.
QVPaperCard {
    id: root

    required property int index
    required property string deviceId
    required property string title
    required property string symbol
    required property string detail
    required property bool active
    required property bool thisDevice
    required property bool revoking

    signal revoke(string deviceId)

    objectName: "device-" + index
    implicitHeight: row.implicitHeight + 24
    Accessible.role: Accessible.ListItem
    Accessible.name: (thisDevice ? title + ", " + qsTr("This device") : title) + ", " + detail

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 12
        spacing: 16

        QVIcon {
            Layout.preferredWidth: 28
            symbol: root.symbol
            size: 22
            color: QVColor.accent
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                Layout.fillWidth: true

                Text {
                    objectName: "deviceName"
                    Layout.preferredWidth: implicitWidth
                    text: root.title
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.body.pixelSize
                    font.weight: Font.Medium
                    color: QVColor.ink
                    elide: Text.ElideRight
                }
                Rectangle {
                    objectName: "thisDeviceBadge"
                    visible: root.thisDevice
                    implicitWidth: badge.implicitWidth + 16
                    implicitHeight: badge.implicitHeight + 4
                    radius: height / 2
                    color: QVColor.accent

                    Text {
                        id: badge

                        anchors.centerIn: parent
                        text: qsTr("This device")
                        font.pixelSize: QVType.micro.pixelSize
                        font.weight: Font.DemiBold
                        color: QVColor.accentInk
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            Text {
                objectName: "deviceDetail"
                Layout.fillWidth: true
                text: root.detail
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                elide: Text.ElideRight
            }
        }
        Text {
            objectName: "signedOutLabel"
            visible: !root.active
            text: qsTr("Signed out")
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        QVLinkButton {
            objectName: "revoke-device"
            visible: root.active && !root.thisDevice
            text: root.revoking ? "…" : qsTr("Sign out")
            textFont: QVType.micro
            tint: QVColor.accent
            onClicked: root.revoke(root.deviceId)
        }
    }
}
