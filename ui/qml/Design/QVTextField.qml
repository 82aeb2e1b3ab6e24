import QtQuick
import QtQuick.Templates as T

// A single-line text field with a rounded border, a placeholder, the focus
// ring and, when `clearable`, the clear button at its trailing edge.
T.TextField {
    id: root

    property bool clearable: false
    property string title

    implicitWidth: 240
    implicitHeight: 34
    leftPadding: 10
    rightPadding: clearable ? 30 : 10
    verticalAlignment: TextInput.AlignVCenter
    font: QVType.body
    color: QVColor.ink
    placeholderTextColor: QVColor.alpha(QVColor.inkSubtle, 0.8)
    selectionColor: QVColor.alpha(QVColor.accent, 0.35)
    selectedTextColor: QVColor.ink
    selectByMouse: true
    Accessible.name: title

    background: QVFieldBox {
        control: root
    }

    Text {
        objectName: "placeholder"
        x: root.leftPadding
        width: root.width - root.leftPadding - root.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        text: root.placeholderText
        textFormat: Text.PlainText
        font: root.font
        // A little too long for the field, it is drawn a little smaller
        // rather than cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.floor(root.font.pixelSize * 0.85)
        color: root.placeholderTextColor
        horizontalAlignment: root.horizontalAlignment
        elide: Text.ElideRight
        visible: root.text.length === 0 && root.preeditText.length === 0
    }

    QVTactileButton {
        id: clear

        objectName: "clearButton"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        visible: root.clearable && root.text.length > 0
        text: qsTr("Delete")
        focusPolicy: Qt.NoFocus
        onClicked: root.clear()
        contentItem: QVIcon {
            symbol: "xmark.circle.fill"
            size: 16
            color: QVColor.inkSubtle
        }
        background: Item {}
    }
}
