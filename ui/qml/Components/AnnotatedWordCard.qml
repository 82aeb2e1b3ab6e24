import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The card of the selected word of an annotated text: the surface with its
// reading and level, Listen and Save, then the root form, the Sino-Vietnamese
// reading and the Vietnamese meaning, each only when the word has it. Shows
// the last word it was given while it fades out. The header row is a layout of
// its own, not nested in the column: a nested row keeps its old arrangement
// when its items change while the card is hidden (the first word opened) and
// its width stays the same.
QVPaperCard {
    id: root

    // AnnotatedTextModel.detail of the word shown.
    property var word: ({})
    property bool saved: false

    signal listenClicked
    signal saveClicked

    objectName: "anno-detail"
    radius: QVRadius.control
    implicitHeight: header.implicitHeight + 8 + column.implicitHeight + 32

    RowLayout {
        id: header

        x: 16
        y: 16
        width: root.width - 32
        spacing: 8

        Text {
            objectName: "annoSurface"
            Layout.alignment: Qt.AlignBaseline
            text: root.word.surface ?? ""
            textFormat: Text.PlainText
            font: QVType.wordTitle
            color: QVColor.ink
        }
        Text {
            objectName: "annoReading"
            Layout.alignment: Qt.AlignBaseline
            visible: text.length > 0
            text: root.word.reading ?? ""
            textFormat: Text.PlainText
            font: QVType.furigana
            color: QVColor.inkSubtle
        }
        Text {
            objectName: "annoLevel"
            Layout.alignment: Qt.AlignBaseline
            visible: text.length > 0
            text: root.word.level ?? ""
            textFormat: Text.PlainText
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.ochre
        }
        Item {
            Layout.fillWidth: true
        }
        QVButton {
            objectName: "anno-listen"
            focusPolicy: Qt.StrongFocus
            implicitWidth: 28
            implicitHeight: 28
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Listen to %1").arg(root.word.surface ?? "")
            onClicked: root.listenClicked()
            contentItem: QVIcon {
                symbol: "speaker.wave.2"
                color: QVColor.action
            }
        }
        QVButton {
            objectName: "anno-save"
            visible: root.word.savable ?? false
            focusPolicy: Qt.StrongFocus
            implicitWidth: 28
            implicitHeight: 28
            Accessible.role: Accessible.Button
            Accessible.name: (root.saved ? qsTr("Unsave %1") : qsTr("Save %1")).arg(root.word.surface ?? "")
            onClicked: root.saveClicked()
            contentItem: QVIcon {
                objectName: "annoSaveIcon"
                symbol: root.saved ? "bookmark.fill" : "bookmark"
                color: root.saved ? QVColor.ochre : QVColor.inkSubtle
            }
        }
    }
    ColumnLayout {
        id: column

        x: 16
        y: header.y + header.height + 8
        width: root.width - 32
        spacing: 8

        Text {
            objectName: "annoRoot"
            Layout.fillWidth: true
            visible: (root.word.rootForm ?? "").length > 0
            text: qsTr("Root: %1").arg(root.word.rootForm ?? "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.caption
            color: QVColor.inkSubtle
        }
        Text {
            objectName: "annoHanViet"
            Layout.fillWidth: true
            visible: (root.word.hanViet ?? "").length > 0
            text: qsTr("Sino-Vietnamese: %1").arg(root.word.hanViet ?? "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.caption
            color: QVColor.accent
        }
        Text {
            readonly property bool known: (root.word.meaning ?? "").length > 0

            objectName: "annoMeaning"
            Layout.fillWidth: true
            text: known ? root.word.meaning : qsTr("No dictionary meaning found.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: known ? QVType.note : QVType.micro
            color: known ? QVColor.ink : QVColor.inkSubtle
        }
    }
}
