import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro.Design

// A labelled menu of the passive settings: `index` is the entry shown (-1:
// none, for a stored value that is no entry); only the learner's choice is
// reported.
RowLayout {
    id: root

    property string title
    property var labels: []
    property int index: -1

    signal chosen(int index)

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
    ComboBox {
        id: box

        objectName: root.objectName + "-box"
        Layout.preferredWidth: 200
        model: root.labels
        currentIndex: root.index
        font: QVType.body
        focusPolicy: Qt.StrongFocus
        Accessible.name: root.title
        onActivated: choice => {
            root.chosen(choice)
            currentIndex = Qt.binding(() => root.index)
        }

        QVFocusRing {}
    }
}
