import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The workspace of one lesson of a level's chosen book. For now it names the
// lesson it was made for; pushed onto the detail column it has a way back.
FocusScope {
    id: root

    required property string level
    required property int lessonNo

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    objectName: "lessonWorkspace"
    implicitHeight: 160
    Keys.onEscapePressed: back()
    StackView.onActivated: forceActiveFocus()

    QVLinkButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 16
        visible: root.StackView.view !== null
        text: qsTr("‹ Back")
        textFont: QVType.body
        onClicked: root.back()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 8

        QVIcon {
            Layout.alignment: Qt.AlignHCenter
            symbol: "book"
            size: 32
            color: QVColor.accent
        }
        Text {
            objectName: "workspaceTitle"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Lesson %1").arg(root.lessonNo)
            font: QVType.title
            color: QVColor.ink
        }
        Text {
            objectName: "workspaceLevel"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("JLPT %1").arg(root.level)
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.inkSubtle
        }
    }
}
