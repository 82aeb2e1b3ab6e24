pragma ComponentBehavior: Bound
import QtQuick
import Tanviro
import Tanviro.Design

// The course books of one level as a row of chips, the chosen one filled.
// With fewer than two books the strip shows nothing and takes no room. A
// tap asks to choose the book; the fill follows the stored choice.
ListView {
    id: root

    required property CourseCatalog catalog
    required property string level

    signal chosen(string bookId)

    // Whether the level has books to choose from. The room follows it rather
    // than the strip's being shown, which a screen pushed over the page also
    // takes away: the strip keeps its room under that screen.
    readonly property bool shown: chips.count >= 2

    visible: shown
    // Room for the focus ring around the chips.
    implicitHeight: shown ? 40 : 0
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 4
    rightMargin: 4
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: false
    model: BookChipsModel {
        id: chips

        model: AppModel
        catalog: root.catalog
        level: root.level
    }

    delegate: QVButton {
        id: chip

        required property int index
        required property string bookId
        required property string label
        required property bool selected
        required property string hint

        objectName: "bookChip-" + index
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        implicitWidth: chipText.implicitWidth + 32
        implicitHeight: chipText.implicitHeight + 16
        focusPolicy: Qt.StrongFocus
        text: label
        Accessible.name: label
        Accessible.description: hint
        onClicked: root.chosen(bookId)
        onActiveFocusChanged: if (activeFocus) root.positionViewAtIndex(index, ListView.Contain)

        background: Rectangle {
            radius: height / 2
            color: chip.selected ? QVColor.accent : QVColor.surface
            border.width: 1
            border.color: QVColor.edge

            QVFocusRing {
                control: chip
                radius2: chip.height / 2
            }
        }
        contentItem: Text {
            id: chipText

            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.Medium
            color: chip.selected ? QVColor.accentInk : QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
