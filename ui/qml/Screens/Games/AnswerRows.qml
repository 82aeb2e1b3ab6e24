import QtQuick
import QtQuick.Layouts
import Tanviro

// The answer rows of a timed game: one OMROptionRow per option, named
// `prefix` + its place, in the state the game gives it; a click picks it.
// Each round starts with the focus on its first answer, which shows its
// ring when the last answer was given with the keys.
ColumnLayout {
    id: root

    property string prefix
    property var options: []
    property var rowStates: []
    property bool answeredByKeys: false

    signal picked(int index)

    function focusFirst() {
        const first = rows.itemAt(0)
        if (!root.visible || first === null)
            return
        const reason = root.answeredByKeys ? Qt.TabFocusReason : Qt.OtherFocusReason
        first.forceActiveFocus(reason)
        // A round whose options equal the last one's keeps its rows, and a row
        // that still holds the focus keeps the reason it was given then.
        first.focusReason = reason
    }

    spacing: 8
    onOptionsChanged: Qt.callLater(root.focusFirst)
    onVisibleChanged: Qt.callLater(root.focusFirst)

    Repeater {
        id: rows

        model: root.options

        OMROptionRow {
            id: row

            objectName: root.prefix + row.index
            Layout.fillWidth: true
            index: model.index
            optionText: modelData
            rowState: root.rowStates[row.index] ?? "neutral"
            onClicked: root.picked(row.index)
            // How the answer comes: Return clicks on its press, Space on its
            // release, the pointer after its press.
            Keys.onPressed: root.answeredByKeys = true
            Keys.onReleased: root.answeredByKeys = true
            onPressed: root.answeredByKeys = false
        }
    }
}
