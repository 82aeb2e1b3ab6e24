import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// What a screen shows in place of content that is missing or failed to come:
// a large symbol, a title, a line of explanation and, when `actionText` is
// set, one button (`actionTriggered`). Centred in whatever holds it; the
// texts are shown as plain text.
Item {
    id: root

    property string symbol
    property string title
    property string text
    property string actionText

    signal actionTriggered

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        width: Math.min(420, root.width - 48)
        spacing: 12

        QVIcon {
            objectName: "emptyStateSymbol"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 4
            visible: root.symbol.length > 0
            symbol: root.symbol
            size: 44
            color: QVColor.inkSubtle
        }
        Text {
            objectName: "emptyStateTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font: QVType.title
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        Text {
            objectName: "emptyStateText"
            Layout.fillWidth: true
            visible: root.text.length > 0
            text: root.text
            textFormat: Text.PlainText
            font: QVType.body
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        QVGlassButton {
            objectName: "emptyStateAction"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            visible: root.actionText.length > 0
            text: root.actionText
            tint: QVColor.action
            onClicked: root.actionTriggered()
        }
    }
}
