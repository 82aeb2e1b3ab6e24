import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The hairline between the parts of a lesson card.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: QVColor.edge
    opacity: 0.4
}
