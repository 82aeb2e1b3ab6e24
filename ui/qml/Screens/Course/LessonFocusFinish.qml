import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The lesson player's end: 完, how many items were heard and "Replay whole
// lesson", which plays the lesson again from its first card; one column
// centred in the place it fills.
Item {
    id: root

    required property LessonFocusModel player

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(520, root.width - 48)
        spacing: 24

        Text {
            objectName: "focus-glyph"
            Layout.alignment: Qt.AlignHCenter
            text: "完"
            font: QVType.glyph
            color: QVColor.accent
        }
        Text {
            objectName: "focus-finish"
            Layout.fillWidth: true
            text: root.player.finishText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font: QVType.body
            color: QVColor.ink
        }
        QVGlassButton {
            objectName: "focus-replay"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Replay whole lesson")
            symbol: "arrow.counterclockwise"
            onClicked: root.player.replay()
        }
    }
}
