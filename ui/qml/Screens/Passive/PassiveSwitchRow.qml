import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro.Design

// A labelled switch of the passive settings: it shows `checked` and reports
// only the learner's flips.
RowLayout {
    id: root

    property string title
    property bool checked

    signal flipped(bool on)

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
        elide: Text.ElideRight
    }
    Switch {
        id: control

        objectName: root.objectName + "-switch"
        checked: root.checked
        focusPolicy: Qt.StrongFocus
        palette.dark: QVColor.accent
        Accessible.name: root.title
        onToggled: {
            root.flipped(checked)
            checked = Qt.binding(() => root.checked)
        }

        QVFocusRing {}
    }
}
