import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro.Design

// A labelled stepper of the passive settings: the title at the leading edge,
// the value's text at the trailing one, then the stepper; only the learner's
// steps are reported, so a stored value outside the range stays as it is.
RowLayout {
    id: root

    property string title
    property string valueText
    property int value
    property int from
    property int to
    property int step: 1

    signal stepped(int value)

    Layout.fillWidth: true
    Layout.leftMargin: 10
    Layout.rightMargin: 6
    Layout.topMargin: 4
    Layout.bottomMargin: 4
    spacing: 12

    Text {
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        font: QVType.body
        color: QVColor.ink
    }
    Text {
        objectName: root.objectName + "-value"
        text: root.valueText
        textFormat: Text.PlainText
        font.pixelSize: QVType.body.pixelSize
        color: QVColor.inkSubtle
    }
    SpinBox {
        id: stepper

        objectName: root.objectName + "-stepper"
        from: root.from
        to: root.to
        stepSize: root.step
        value: root.value
        editable: false
        font: QVType.body
        focusPolicy: Qt.StrongFocus
        Accessible.name: root.title
        onValueModified: {
            root.stepped(value)
            value = Qt.binding(() => root.value)
        }

        QVFocusRing {}
    }
}
