import QtQuick
import Tanviro

// No exam could be generated: why, and "Try again", which goes back to the
// set-up with the choices kept.
EmptyState {
    id: root

    required property ExamScreenModel screen

    objectName: "examFailurePage"
    symbol: "exclamationmark.triangle"
    title: qsTr("Couldn't generate the exam")
    text: screen.failureText
    actionText: qsTr("Try again")
    onActionTriggered: screen.reset()
}
