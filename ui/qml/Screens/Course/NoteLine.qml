import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// A learner's note on a lesson item (a mnemonic, a usage note): the
// lightbulb beside the note's inline Markdown, in ochre; hidden when the
// note is empty. Its links open through CardText.openLink.
RowLayout {
    id: root

    property string note

    visible: note.length > 0
    spacing: 4

    QVIcon {
        Layout.alignment: Qt.AlignTop
        symbol: "lightbulb"
        size: 13
        color: QVColor.ochre
    }
    Text {
        objectName: "noteText"
        Layout.fillWidth: true
        text: CardText.markdown(root.note)
        textFormat: Text.StyledText
        font: QVType.micro
        color: QVColor.ochre
        linkColor: QVColor.ochre
        wrapMode: Text.Wrap
        onLinkActivated: link => CardText.openLink(link)
    }
}
