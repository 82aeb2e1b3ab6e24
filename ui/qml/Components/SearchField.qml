import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro
import Tanviro.Design

// A list column's search: a magnifying glass, the field and, while it holds
// text, a button that empties it. The screen keeps the text: the field
// shows `text` and reports each edit (the clear button's too) as `edited`.
Rectangle {
    id: root

    property string text
    property string placeholderText
    property string fieldName: objectName + "-field"
    property string clearName: objectName + "-clear"
    readonly property alias field: field

    signal edited(string text)

    implicitHeight: row.implicitHeight + 12
    radius: 8
    color: QVColor.surface
    border.width: 1
    border.color: field.activeFocus ? QVColor.accent : QVColor.edge

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 4

        QVIcon {
            symbol: "magnifyingglass"
            size: 12
            color: QVColor.inkSubtle
        }
        T.TextField {
            id: field

            objectName: root.fieldName
            Layout.fillWidth: true
            implicitHeight: 20
            verticalAlignment: TextInput.AlignVCenter
            font: QVType.caption
            color: QVColor.ink
            selectionColor: QVColor.alpha(QVColor.accent, 0.35)
            selectedTextColor: QVColor.ink
            selectByMouse: true
            placeholderText: root.placeholderText
            placeholderTextColor: QVColor.alpha(QVColor.inkSubtle, 0.8)
            Accessible.name: placeholderText
            text: root.text
            onTextEdited: root.edited(text)

            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                text: field.placeholderText
                textFormat: Text.PlainText
                font: field.font
                color: field.placeholderTextColor
                elide: Text.ElideRight
                visible: field.text.length === 0 && field.preeditText.length === 0
            }
        }
        QVTactileButton {
            id: clear

            objectName: root.clearName
            visible: root.text.length > 0
            text: qsTr("Clear search")
            implicitWidth: 18
            implicitHeight: 18
            onClicked: root.edited("")
            contentItem: QVIcon {
                symbol: "xmark.circle.fill"
                size: 11
                color: QVColor.inkSubtle
            }
            background: Item {
                QVFocusRing {
                    control: clear
                    radius2: 9
                }
            }
        }
    }
}
