import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro.Design

// The frame of a settings sub-page: the way back, the title, the page's one
// action (Save) at the trailing edge and the content below on the canvas.
// Escape goes back like the back button.
FocusScope {
    id: root

    property string title
    property string actionText
    property bool actionEnabled: true
    property string actionName
    default property alias content: body.data

    signal action

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    Keys.onEscapePressed: back()

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        QVLinkButton {
            objectName: "backButton"
            text: qsTr("‹ Settings")
            textFont: QVType.body
            onClicked: root.back()
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: QVType.body.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.Heading
        }
        QVPrimaryButton {
            objectName: root.actionName
            visible: root.actionText.length > 0
            text: root.actionText
            enabled: root.actionEnabled
            implicitWidth: Math.max(80, contentItem.implicitWidth + 28)
            onClicked: root.action()
        }
    }

    Item {
        id: body

        anchors.top: bar.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
