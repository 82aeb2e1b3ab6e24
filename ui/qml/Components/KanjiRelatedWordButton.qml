import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// A related word on its card: the word, its reading (when it differs from
// the word) and its meaning, with the speaker mark. Clicking speaks it.
QVButton {
    id: root

    // A word as KanjiDetailModel.relatedWords gives it.
    required property var modelData
    required property int index

    objectName: "relatedWord" + index
    Layout.fillWidth: true
    padding: 16
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    focusPolicy: Qt.StrongFocus
    Accessible.name: qsTr("Pronounce %1").arg(modelData.expression)

    background: QVPaperCard {
        radius: QVRadius.control

        QVFocusRing {
            control: root
        }
    }
    contentItem: RowLayout {
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                text: root.modelData.expression
                textFormat: Text.PlainText
                font: QVType.kanjiWord
                color: QVColor.ink
            }
            Text {
                objectName: "relatedReading"
                visible: text.length > 0
                text: root.modelData.reading
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
            Text {
                Layout.fillWidth: true
                text: root.modelData.meaning
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: QVType.caption
                color: QVColor.ink
            }
        }
        QVIcon {
            symbol: "speaker.wave.2"
            size: QVType.caption.pixelSize
            color: QVColor.inkSubtle
        }
    }
}
