import QtQuick
import Tanviro.Design

// A button of an alert: the label on a tinted fill; Return and Enter press
// it like Space.
QVPrimaryButton {
    id: root

    implicitWidth: Math.max(96, contentItem.implicitWidth + 28)
}
