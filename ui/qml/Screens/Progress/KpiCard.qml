import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One key figure: the title with its symbol badge, the value with its unit
// in the tint, and a note under them. Not interactive. Nothing is cut: the
// title and the note wrap, the value shrinks to fit and the unit goes under
// it when the two do not fit side by side.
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

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            // Wraps between words to the width it gets (it asks for none),
            // drawn a little smaller when its longest word alone is wider.
            QVWordText {
                objectName: "kpiTitle"
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                text: root.figure.title
                baseFont: QVType.micro
                leastScale: 0.8
                color: QVColor.inkSubtle
            }
            Rectangle {
                Layout.alignment: Qt.AlignTop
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
        // shrinks to 75 %) to keep the unit beside it; narrower still, the
        // unit goes under it and the value shrinks as far as it must.
        // Placed here rather than by a layout, which in Qt 6.4 may keep a
        // width it gave before the figures changed.
        Item {
            id: figureRow

            // The unit's width on one line, read apart from the text that
            // wraps it.
            readonly property real unitWidth: Math.ceil(unitMetrics.advanceWidth)
            readonly property bool unitBeside: unit.text.length === 0
                || Math.ceil(value.implicitWidth * 0.75) + 4 + unitWidth <= width

            Layout.fillWidth: true
            implicitHeight: unitBeside ? value.implicitHeight : value.implicitHeight + unit.implicitHeight

            TextMetrics {
                id: unitMetrics

                font: unit.font
                text: unit.text
            }

            Text {
                id: value

                objectName: "kpiValue"
                width: Math.min(Math.ceil(implicitWidth), figureRow.width
                                - (figureRow.unitBeside && unit.text.length > 0 ? figureRow.unitWidth + 4 : 0))
                text: root.figure.value
                textFormat: Text.PlainText
                font: QVType.kpiValue
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(QVType.kpiValue.pixelSize / 2)
                color: QVColor.ink
            }
            Text {
                id: unit

                objectName: "kpiUnit"
                x: figureRow.unitBeside ? value.width + 4 : 0
                y: figureRow.unitBeside ? value.baselineOffset - baselineOffset : value.implicitHeight
                width: figureRow.unitBeside ? figureRow.unitWidth : figureRow.width
                visible: text.length > 0
                text: root.figure.unit
                textFormat: Text.PlainText
                wrapMode: figureRow.unitBeside ? Text.NoWrap : Text.Wrap
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                color: root.tint
            }
        }
        Text {
            objectName: "kpiSubtext"
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            text: root.figure.subtext
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: QVType.levelBadge.pixelSize
            color: QVColor.inkSubtle
        }
    }
}
