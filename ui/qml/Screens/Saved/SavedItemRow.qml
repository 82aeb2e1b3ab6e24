import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The content of one saved row: the reading line when it differs from the
// title, the title and the meaning; beside them the level over the speak and
// note buttons; below, the first lines of the note when there is one.
ColumnLayout {
    id: root

    property var entry: ({})
    property bool marked
    readonly property string title: entry.title ?? ""
    readonly property string note: entry.note ?? ""
    readonly property bool hasNote: note.length > 0

    signal speakRequested(string text)
    signal noteRequested(string id, string note)

    objectName: "saved-item-" + (root.entry.id ?? "")
    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.topMargin: 4
        Layout.bottomMargin: root.hasNote ? 0 : 4
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 2

            Text {
                objectName: "savedSubtitle"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.entry.subtitle ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: QVType.furigana
                color: QVColor.inkSubtle
            }
            Text {
                objectName: "savedTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: QVType.savedTitle
                color: QVColor.ink
            }
            Text {
                objectName: "savedMeaning"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.entry.meaning ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: QVType.note
                color: QVColor.ink
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop | Qt.AlignRight
            spacing: 8

            Text {
                objectName: "savedLevel"
                Layout.alignment: Qt.AlignRight
                visible: text.length > 0
                text: root.entry.level ?? ""
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.ochre
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 16

                LessonIconButton {
                    objectName: "savedSpeak"
                    frame: 44
                    symbol: "speaker.wave.2"
                    tint: QVColor.action
                    text: qsTr("Pronounce %1").arg(root.title)
                    onClicked: root.speakRequested(root.title)
                }
                LessonIconButton {
                    objectName: "savedRowNote"
                    frame: 44
                    symbol: root.hasNote ? "note.text" : "note.text.badge.plus"
                    tint: root.hasNote ? QVColor.ochre : QVColor.inkSubtle
                    text: root.hasNote ? qsTr("Edit note") : qsTr("Add note")
                    onClicked: root.noteRequested(root.entry.id ?? "", root.note)
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.bottomMargin: 4
        visible: root.hasNote
        spacing: 6

        QVIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            symbol: "pencil.line"
            size: QVType.caption.pixelSize
            color: QVColor.inkSubtle
        }
        SavedNoteText {
            objectName: "savedNoteLine"
            Layout.fillWidth: true
            note: root.note
            font: QVType.caption
            color: QVColor.inkSubtle
            Accessible.name: qsTr("Note: %1").arg(root.note)
        }
    }
}
