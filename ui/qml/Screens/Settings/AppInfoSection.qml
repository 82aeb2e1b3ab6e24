import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// "App info": the version and the motto.
SettingsGroup {
    id: root

    title: qsTr("App info")

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 10

        Text {
            Layout.fillWidth: true
            text: qsTr("Version")
            font: QVType.body
            color: QVColor.ink
        }
        Text {
            objectName: "appVersion"
            text: "0.1.0"
            font: QVType.body
            color: QVColor.inkSubtle
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.margins: 10
        text: qsTr("Ichigo ichie — a step toward mastery each day")
        font: QVType.caption
        color: QVColor.inkSubtle
        wrapMode: Text.Wrap
    }
}
