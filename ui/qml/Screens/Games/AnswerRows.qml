import QtQuick
import QtQuick.Layouts
import Tanviro

// The answer rows of a timed game: one OMROptionRow per option, named
// `prefix` + its place, in the state the game gives it; a click picks it.
ColumnLayout {
    id: root

    property string prefix
    property var options: []
    property var rowStates: []

    signal picked(int index)

    spacing: 8

    Repeater {
        model: root.options

        OMROptionRow {
            id: row

            objectName: root.prefix + row.index
            Layout.fillWidth: true
            index: model.index
            optionText: modelData
            rowState: root.rowStates[row.index] ?? "neutral"
            onClicked: root.picked(row.index)
        }
    }
}
