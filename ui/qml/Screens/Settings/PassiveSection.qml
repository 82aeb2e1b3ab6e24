import QtQuick
import Tanviro.Design

// "Passive learning": the link to the floating-card settings.
SettingsGroup {
    id: root

    signal openPage(string page)

    title: qsTr("Passive learning")
    footer: qsTr("Flashcards appear on your schedule — prioritizing cards closest to being forgotten per FSRS.")

    SettingsRow {
        objectName: "smartFloatingCards"
        text: qsTr("Smart floating cards")
        symbol: "rectangle.on.rectangle"
        link: true
        onClicked: root.openPage("passive")
    }
}
