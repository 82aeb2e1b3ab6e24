import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// A section whose screen is not built yet: its title and icon.
Item {
    id: root

    property string section: "study"
    property WindowNavigator navigator
    property bool canGoBack: false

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
            symbol: root.navigator ? root.navigator.sectionSymbol(root.section) : ""
            size: 44
            color: QVColor.accent
        }
        Text {
            objectName: "pageTitle"
            Layout.alignment: Qt.AlignHCenter
            text: root.navigator ? root.navigator.sectionTitle(root.section) : ""
            font: QVType.title
            color: QVColor.ink
        }
    }
}
