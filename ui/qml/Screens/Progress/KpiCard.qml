import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One key figure: the title with its symbol badge, the value with its unit
// in the tint, and a note under them. Not interactive.
QVPaperCard {
    id: root

    required property kpi figure
    required property int index
    readonly property color tint: QVColor[figure.tint] || QVColor.accent

    radius: 10
    implicitWidth: 160
    implicitHeight: column.implicitHeight + 32
    Accessible.role: Accessible.StaticText
    Accessible.name: figure.title + ": " + figure.value + " " + figure.unit + ". " + figure.subtext

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            Text {
                objectName: "kpiTitle"
                Layout.fillWidth: true
                text: root.figure.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: QVType.micro
                color: QVColor.inkSubtle
            }
            Rectangle {
                implicitWidth: 24
                implicitHeight: 24
                radius: 6
                color: QVColor.alpha(root.tint, 0.12)

                QVIcon {
                    anchors.centerIn: parent
                    symbol: root.figure.symbol
                    size: 12
                    color: root.tint
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "kpiValue"
                Layout.maximumWidth: parent.width - unit.implicitWidth - 4
                Layout.alignment: Qt.AlignBaseline
                text: root.figure.value
                textFormat: Text.PlainText
                font: QVType.kpiValue
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(QVType.kpiValue.pixelSize * 0.75)
                elide: Text.ElideRight
                color: QVColor.ink
            }
            Text {
                id: unit

                objectName: "kpiUnit"
                Layout.alignment: Qt.AlignBaseline
                text: root.figure.unit
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                color: root.tint
            }
            Item {
                Layout.fillWidth: true
            }
        }
        Text {
            objectName: "kpiSubtext"
            Layout.fillWidth: true
            text: root.figure.subtext
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: QVType.levelBadge.pixelSize
            color: QVColor.inkSubtle
        }
    }
}
