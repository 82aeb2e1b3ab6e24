import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro.Design

// One kana in large type over its romaji, with a button to hear it again.
// Escape or a click outside closes it.
Popup {
    id: root

    property string kana
    property string romaji

    signal hear(string kana)

    objectName: "kanaDetailSheet"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: 360
    height: 360
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: QVRadius.modal
        color: QVColor.canvas
        border.width: 1
        border.color: QVColor.edge
    }
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.35)
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16

        Text {
            objectName: "sheetKana"
            Layout.alignment: Qt.AlignHCenter
            text: root.kana
            textFormat: Text.PlainText
            font: QVType.kanaHero
            color: QVColor.ink
        }
        Text {
            objectName: "sheetRomaji"
            Layout.alignment: Qt.AlignHCenter
            text: root.romaji
            textFormat: Text.PlainText
            font.pixelSize: QVType.title.pixelSize
            color: QVColor.inkSubtle
        }
        QVPrimaryButton {
            objectName: "hearPronunciation"
            Layout.alignment: Qt.AlignHCenter
            symbol: "speaker.wave.2.fill"
            text: qsTr("Hear pronunciation")
            onClicked: root.hear(root.kana)
        }
    }
}
