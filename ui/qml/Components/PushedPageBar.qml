import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The top bar of a page pushed over another: "‹ Back" (only while
// `canGoBack`) and the page's title, centred.
RowLayout {
    id: root

    property string title
    property bool canGoBack: true

    signal back

    spacing: 12

    Item {
        implicitWidth: 80
        implicitHeight: backButton.implicitHeight

        QVLinkButton {
            id: backButton

            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: root.canGoBack
            text: qsTr("‹ Back")
            textFont: QVType.body
            Accessible.name: qsTr("Back")
            onClicked: root.back()
        }
    }
    Text {
        objectName: "pageTitle"
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: QVType.body.pixelSize
        font.weight: Font.DemiBold
        color: QVColor.ink
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.Heading
    }
    Item {
        implicitWidth: 80
    }
}
