import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// A grammar or sentence pattern's formula, in monospace on a faint action
// tint across the card's width; hidden when the formula is empty.
Rectangle {
    id: root

    property string formula

    Layout.fillWidth: true
    visible: formula.length > 0
    implicitHeight: label.implicitHeight + 8
    radius: 8
    color: QVColor.alpha(QVColor.action, 0.06)

    Text {
        id: label

        x: 8
        y: 4
        width: root.width - 16
        text: root.formula
        textFormat: Text.PlainText
        font: QVType.formula
        color: QVColor.action
        wrapMode: Text.Wrap
    }
}
