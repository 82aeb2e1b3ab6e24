import QtQuick
import QtQuick.Controls

// A row of chips that scrolls sideways where it is wider than its place: by
// a drag, by its scroll bar, or by a mouse wheel turned either way.
Flickable {
    id: root

    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.horizontal: ScrollBar {}

    SidewaysWheel {
        view: root
    }
}
