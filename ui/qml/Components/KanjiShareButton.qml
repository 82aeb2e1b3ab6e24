import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// The page bar's share button: copies the kanji's one-line summary to the
// clipboard (the desktop has no share sheet) and says "Copied".
QVGlassButton {
    id: root

    required property KanjiDetailModel detail
    property bool copied: false

    objectName: "kanjiShare"
    symbol: "square.and.arrow.up"
    Accessible.name: qsTr("Share kanji %1").arg(detail.ch)
    ToolTip.visible: hovered || (copied && activeFocus)
    ToolTip.text: copied ? qsTr("Copied") : Accessible.name
    onClicked: {
        detail.share()
        copied = true
    }
    onHoveredChanged: if (!hovered) copied = false
    onActiveFocusChanged: if (!activeFocus) copied = false
}
