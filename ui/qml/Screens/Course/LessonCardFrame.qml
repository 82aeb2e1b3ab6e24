import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The frame of a lesson card: the content, inset 16 on every side and
// stretched to the full width, on the surface in a rounded rectangle with a
// faint border.
Rectangle {
    id: root

    default property alias content: inner.data
    property alias spacing: inner.spacing

    implicitHeight: inner.implicitHeight + 32
    radius: QVRadius.card
    color: QVColor.surface
    border.width: 1
    border.color: QVColor.alpha(QVColor.inkSubtle, 0.12)

    ColumnLayout {
        id: inner

        x: 16
        y: 16
        width: root.width - 32
        spacing: 8
    }
}
