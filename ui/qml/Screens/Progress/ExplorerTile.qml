import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One kanji of the explorer: its level and state dot, the character, its
// Sino-Vietnamese reading and how often it was reviewed.
Rectangle {
    id: root

    required property string itemKey
    required property string term
    required property string hanViet
    required property string level
    required property string footer
    required property string tint
    required property bool learned
    readonly property color stateColor: QVColor[tint] || QVColor.inkSubtle

    objectName: "tile-" + itemKey
    radius: 8
    color: QVColor.alpha(QVColor.canvas, 0.6)
    border.width: 1
    border.color: learned ? QVColor.alpha(stateColor, 0.4) : QVColor.edge
    Accessible.role: Accessible.StaticText
    Accessible.name: term + " " + hanViet + ", " + footer

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 3

        RowLayout {
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                text: root.level
                textFormat: Text.PlainText
                font.pixelSize: QVType.chartLabel.pixelSize
                font.weight: Font.Bold
                color: QVColor.inkSubtle
            }
            Rectangle {
                objectName: "tileDot"
                implicitWidth: 6
                implicitHeight: 6
                radius: 3
                color: root.stateColor
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: root.term
            textFormat: Text.PlainText
            font: QVType.explorerGlyph
            color: QVColor.ink
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            text: root.hanViet
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: QVType.badge
            color: QVColor.accent
        }
        Text {
            objectName: "tileFooter"
            Layout.alignment: Qt.AlignHCenter
            text: root.footer
            textFormat: Text.PlainText
            font: QVType.chartLabel
            color: QVColor.inkSubtle
        }
    }
}
