import QtQuick
import Tanviro.Design

// One question-type chip of the exam set-up: the type's name and, when
// known, how many questions the service holds of it; accent when chosen.
QVTactileButton {
    id: root

    property string label
    property int count: -1 // none shown below 0
    property bool selected: false

    text: label
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    checkable: true
    checked: selected
    Accessible.role: Accessible.RadioButton
    // The caller's choice, not the click, decides what is checked.
    onToggled: checked = Qt.binding(() => root.selected)

    contentItem: Row {
        spacing: 4
        leftPadding: 16
        rightPadding: 16
        topPadding: 8
        bottomPadding: 8

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.Medium
            color: root.selected ? QVColor.white : QVColor.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.count >= 0
            text: String(root.count)
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
    background: Rectangle {
        radius: height / 2
        color: root.selected ? QVColor.accent : QVColor.surface

        QVFocusRing {
            control: root
            radius2: parent.radius
        }
    }
}
