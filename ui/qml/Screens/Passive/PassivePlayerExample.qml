import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The settings preview's example: the Japanese sentence, lit while it is
// spoken, and its translation, on a faint canvas.
Rectangle {
    id: root

    property string example
    property string translation

    implicitHeight: column.implicitHeight + 16
    radius: QVRadius.control
    color: QVColor.alpha(QVColor.canvas, 0.6)

    ColumnLayout {
        id: column

        x: 8
        y: 8
        width: parent.width - 16
        spacing: 4

        KaraokeText {
            objectName: "passive-preview-example"
            Layout.fillWidth: true
            text: root.example
            font: QVType.body
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "passive-preview-example-vi"
            Layout.fillWidth: true
            visible: root.translation.length > 0
            text: root.translation
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
