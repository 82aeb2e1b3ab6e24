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
        // The value, then its unit on the same baseline. In a narrow card
        // the value gives up at most a quarter of its width (its font
        // shrinks to 75 %) and the unit the rest (it is cut). Placed here
        // rather than by a layout, which in Qt 6.4 may keep a width it gave
        // before the figures changed.
        Item {
            id: figureRow

            Layout.fillWidth: true
            implicitHeight: value.implicitHeight

            Text {
                id: value

                objectName: "kpiValue"
                width: Math.min(Math.ceil(implicitWidth), figureRow.width,
                                Math.max(implicitWidth * 0.75, figureRow.width - unit.implicitWidth - 4))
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
                x: value.width + 4
                anchors.baseline: value.baseline
                width: Math.max(0, Math.min(Math.ceil(implicitWidth), figureRow.width - x))
                visible: width > 0
                text: root.figure.unit
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                color: root.tint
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
