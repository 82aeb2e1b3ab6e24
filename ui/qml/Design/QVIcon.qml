import QtQuick
import QtQuick.Controls.impl

// One of the design system's icons, by symbol name, tinted with `color`.
IconImage {
    id: root

    property string symbol
    property real size: 17

    source: symbol.length > 0 ? Qt.resolvedUrl("icons/" + symbol + ".svg") : ""
    sourceSize: Qt.size(size, size)
    width: size
    height: size
    color: QVColor.ink
    Accessible.ignored: true
}
