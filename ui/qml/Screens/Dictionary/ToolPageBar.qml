import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The bar of a lookup tool: the way back to the dictionary and the tool's title.
RowLayout {
    id: root

    property string title

    signal back

    spacing: 12

    QVLinkButton {
        objectName: "toolBack"
        text: qsTr("‹ Dictionary")
        textFont: QVType.body
        Accessible.name: qsTr("Back to Dictionary")
        onClicked: root.back()
    }
    Text {
        objectName: "toolTitle"
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: QVType.body.pixelSize
        font.weight: Font.DemiBold
        color: QVColor.ink
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.Heading
    }
    Item {
        implicitWidth: 100
    }
}
