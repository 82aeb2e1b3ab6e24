import QtQuick
import Tanviro.Design

// A card of the exam column that starts something when clicked: its content
// padded 8 on a surface with corners of 10, the border `edge` (1 px) unless
// the card marks the exam on hand (`marked`, 1.5 px of `markTone`).
QVTactileButton {
    id: root

    property bool marked: false
    property color markTone: QVColor.accent

    padding: 8
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    background: Rectangle {
        objectName: "cardBorder"
        radius: QVRadius.card
        color: QVColor.surface
        border.width: root.marked ? 1.5 : 1
        border.color: root.marked ? root.markTone : QVColor.edge

        QVFocusRing {
            control: root
            radius2: QVRadius.card
        }
    }
}
