import QtQuick
import QtQuick.Layouts

// A button's label: an optional symbol before the text, centred (or at the
// edge `alignment` names), the text cut short with an ellipsis when the
// button is too narrow.
Item {
    id: root

    property string symbol
    property string text
    property color color: QVColor.ink
    property font font: Qt.font({ pixelSize: QVType.body.pixelSize, weight: Font.DemiBold })
    property int alignment: Qt.AlignHCenter

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row

        anchors.verticalCenter: parent.verticalCenter
        x: root.alignment === Qt.AlignRight ? root.width - width
            : root.alignment === Qt.AlignLeft ? 0 : (root.width - width) / 2
        width: Math.min(implicitWidth, root.width)
        spacing: 6

        QVIcon {
            visible: root.symbol.length > 0
            symbol: root.symbol
            size: root.font.pixelSize + 2
            color: root.color
        }
        Text {
            objectName: "buttonText"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.color
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
}
