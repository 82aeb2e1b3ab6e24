import QtQuick
import Tanviro

// The reset alert: "Delete All" erases every card state, streak and figure
// here and on the service.
ConfirmAlert {
    id: root

    required property SettingsModel settings

    objectName: "resetProgressDialog"
    title: qsTr("Delete all learning progress?")
    message: qsTr("All SRS cards, streaks and stats will be permanently deleted. This cannot be undone.")
    confirmText: qsTr("Delete All")
    onConfirmed: settings.resetProgress()
}
