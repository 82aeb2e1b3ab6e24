pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "Device": the account's devices, loaded afresh on every visit; other
// active devices can be signed out. Loading, the empty list and a failed
// load each show in the list's place.
SubPageFrame {
    id: root

    readonly property DevicesModel devices: DevicesModel {
        model: AppModel
    }

    objectName: "devicesPage"
    title: qsTr("Device")
    Component.onCompleted: root.devices.reload()

    ColumnLayout {
        objectName: "devicesLoading"
        anchors.centerIn: parent
        visible: root.devices.loading
        spacing: 12

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: root.devices.loading
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Loading devices…")
            font: QVType.body
            color: QVColor.inkSubtle
        }
    }

    ColumnLayout {
        objectName: "devicesEmpty"
        anchors.centerIn: parent
        width: Math.min(420, parent.width - 48)
        visible: !root.devices.loading && root.devices.count === 0
        spacing: 10

        QVIcon {
            Layout.alignment: Qt.AlignHCenter
            symbol: "iphone.slash"
            size: 44
            color: QVColor.inkSubtle
        }
        Text {
            objectName: "devicesEmptyTitle"
            Layout.fillWidth: true
            visible: root.devices.errorText.length === 0
            text: qsTr("No devices")
            font: QVType.title
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "devicesEmptyText"
            Layout.fillWidth: true
            text: root.devices.errorText.length > 0 ? root.devices.errorText
                                                    : qsTr("Only signed-in accounts have synced devices.")
            textFormat: Text.PlainText
            font: QVType.body
            color: root.devices.errorText.length > 0 ? QVColor.sakura : QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    ListView {
        id: list

        objectName: "devicesList"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(640, parent.width - 48)
        height: parent.height
        visible: !root.devices.loading && root.devices.count > 0
        model: root.devices
        spacing: 8
        clip: true

        delegate: DeviceRow {
            width: ListView.view.width
            onRevoke: deviceId => root.devices.revoke(deviceId)
        }
    }
}
