import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The result of a written kanji: one to three stars by the strokes that
// were wrong, and what that means.
QVPaperCard {
    id: root

    required property WriterModel writer

    objectName: "writer-result"
    radius: 10
    implicitHeight: column.implicitHeight + 32
    Accessible.role: Accessible.StaticText
    Accessible.name: result.text

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 8

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 4

            Repeater {
                model: 3

                QVIcon {
                    required property int index

                    objectName: "writer-star-" + index
                    symbol: index < root.writer.stars ? "star.fill" : "star"
                    size: 20
                    color: QVColor.ochre
                }
            }
        }
        Text {
            id: result

            objectName: "writer-result-text"
            Layout.fillWidth: true
            text: root.writer.resultText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: QVType.note
            color: QVColor.inkSubtle
        }
    }
}
