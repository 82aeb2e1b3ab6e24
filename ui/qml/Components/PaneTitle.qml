import QtQuick
import Tanviro.Design

// The title over a detail pane's content (a dialogue's title, a reading
// passage's topic): bold, wrapping onto more lines rather than cut, read
// as the pane's heading.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: QVType.lead.pixelSize
    font.weight: Font.Bold
    color: QVColor.ink
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
