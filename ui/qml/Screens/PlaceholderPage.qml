import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// A screen that is not built yet: its title and icon (by default its section's).
Item {
    id: root

    property string section: "study"
    property WindowNavigator navigator
    property bool canGoBack: false
    property string title: navigator ? navigator.sectionTitle(section) : ""
    property string symbol: navigator ? navigator.sectionSymbol(section) : ""

    signal back

    objectName: "page-" + section

    QVLinkButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 16
        visible: root.canGoBack
        text: qsTr("‹ Back")
        onClicked: root.back()
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        QVIcon {
            Layout.alignment: Qt.AlignHCenter
            symbol: root.symbol
            size: 44
            color: QVColor.accent
        }
        Text {
            objectName: "pageTitle"
            Layout.alignment: Qt.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            font: QVType.title
            color: QVColor.ink
        }
    }
}
