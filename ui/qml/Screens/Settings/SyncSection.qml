import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "Sync": the state of progress synchronisation and the manual sync.
SettingsGroup {
    id: root

    required property SettingsModel settings

    title: qsTr("Sync")

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 10
        spacing: 16

        Item {
            implicitWidth: 28
            implicitHeight: symbol.height

            QVSpinningIcon {
                id: symbol

                objectName: "syncSymbol"
                anchors.centerIn: parent
                symbol: root.settings.syncSymbol
                size: 22
                spinning: root.settings.syncing
                color: {
                    switch (root.settings.syncTone) {
                    case SettingsModel.Orange:
                        return QVColor.systemOrange
                    case SettingsModel.Green:
                        return QVColor.systemGreen
                    case SettingsModel.Sakura:
                        return QVColor.sakura
                    default:
                        return QVColor.inkSubtle
                    }
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "syncLabel"
                text: root.settings.syncLabel
                textFormat: Text.PlainText
                font: QVType.body
                color: QVColor.ink
            }
            Text {
                objectName: "syncDetail"
                Layout.fillWidth: true
                text: root.settings.syncDetail
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                wrapMode: Text.Wrap
            }
        }
        QVLinkButton {
            objectName: "sync-now"
            text: qsTr("Sync now")
            enabled: !root.settings.syncing
            onClicked: root.settings.syncNow()
        }
    }
}
