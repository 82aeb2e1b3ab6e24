import QtQuick

// The glass button: the label (and an optional symbol) in body semibold
// unless `labelFont` says otherwise, tinted, centred unless
// `labelAlignment` says otherwise, on the glass fill with a hairline
// border.
QVTactileButton {
    id: root

    property color tint: QVColor.ink
    property string symbol
    property font labelFont: Qt.font({ pixelSize: QVType.body.pixelSize, weight: Font.DemiBold })
    property int labelAlignment: Qt.AlignHCenter

    // A label at an edge keeps clear of it.
    horizontalPadding: labelAlignment === Qt.AlignHCenter ? 0 : 16
    implicitWidth: Math.max(44, label.implicitWidth + 32)
    implicitHeight: Math.max(44, label.implicitHeight + 16)

    background: Rectangle {
        radius: QVRadius.control
        color: QVColor.glass
        border.width: 1
        border.color: QVColor.edge

        QVFocusRing {
            control: root
        }
    }
    contentItem: QVButtonLabel {
        id: label

        symbol: root.symbol
        text: root.text
        color: root.tint
        font: root.labelFont
        alignment: root.labelAlignment
    }
}
