import QtQuick
import QtQuick.Controls
import Tanviro.Design

// A chip of the study session's top bar: a symbol and a label in a capsule.
// A compact chip shows its symbol alone and names itself in its tooltip
// (its own tip when it has one), so a narrow bar keeps every control.
QVTactileButton {
    id: chip

    property string symbol
    property color ink: QVColor.inkSubtle
    property color fill: QVColor.surface
    property color line: QVColor.edge
    property int weight: Font.Medium
    property bool compact: false
    // What the tooltip says; the label when empty.
    property string tip
    readonly property real symbolWidth: 11
    // Its widths with its label and with its symbol alone, read apart from
    // what it shows now.
    readonly property real fullWidth: Math.ceil(labelMetrics.advanceWidth) + symbolWidth + spacing + leftPadding
        + rightPadding
    readonly property real compactWidth: symbolWidth + leftPadding + rightPadding

    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    spacing: 4
    implicitWidth: compact ? compactWidth : fullWidth
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    ToolTip.visible: (hovered || (compact && visualFocus)) && (compact || tip.length > 0)
    ToolTip.text: tip.length > 0 ? tip : text
    background: Rectangle {
        radius: height / 2
        color: chip.fill
        border.width: chip.line.a > 0 ? 1 : 0
        border.color: chip.line

        QVFocusRing {
            control: chip
            radius2: parent.radius
        }
    }
    contentItem: Row {
        spacing: chip.spacing

        QVIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: chip.symbol
            size: chip.symbolWidth
            color: chip.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: !chip.compact
            text: chip.text
            textFormat: Text.PlainText
            font: labelMetrics.font
            color: chip.ink
        }
    }

    TextMetrics {
        id: labelMetrics

        font.pixelSize: QVType.micro.pixelSize
        font.weight: chip.weight
        text: chip.text
    }
}
