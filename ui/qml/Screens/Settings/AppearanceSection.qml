import QtQuick
import Tanviro
import Tanviro.Design

// "Appearance & language": the theme and the meaning language, written to
// the application state as soon as they are chosen.
SettingsGroup {
    id: root

    required property SettingsModel settings

    title: qsTr("Appearance & language")

    SettingsPicker {
        objectName: "appearancePicker"
        title: qsTr("Appearance")
        options: root.settings.themeOptions
        value: AppModel.themePref
        onChosen: value => AppModel.themePref = value
    }
    SettingsPicker {
        objectName: "languagePicker"
        title: qsTr("Meaning language")
        options: root.settings.languageOptions
        value: AppModel.glossLang
        onChosen: value => AppModel.glossLang = value
    }
}
