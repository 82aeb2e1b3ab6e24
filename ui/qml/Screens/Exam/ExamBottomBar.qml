import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The answer sheet's foot: back (Ctrl+Left), flag (F) and the forward button
// the sheet calls for (Ctrl+Right): the next question, "Submit", or in review
// "Results"; none in practice before the question is answered.
RowLayout {
    id: root

    required property ExamScreenModel screen
    readonly property ExamStore store: screen.store

    spacing: 8

    QVGlassButton {
        objectName: "exam-prev"
        implicitWidth: 44
        implicitHeight: 44
        symbol: "chevron.left"
        Accessible.name: qsTr("Previous question")
        enabled: root.screen.canGoBack
        onClicked: root.store.prev()
    }
    QVGlassButton {
        objectName: "exam-flag"
        implicitWidth: 44
        implicitHeight: 44
        symbol: root.screen.currentFlagged ? "flag.fill" : "flag"
        tint: root.screen.currentFlagged ? QVColor.ochre : QVColor.ink
        Accessible.name: qsTr("Flag for review")
        onClicked: root.store.toggleFlag()
    }
    QVPrimaryButton {
        objectName: root.screen.forwardName
        Layout.fillWidth: true
        implicitHeight: 44
        visible: root.screen.forwardShown
        text: root.screen.forwardLabel
        symbol: root.screen.forwardSymbol
        tint: QVColor[root.screen.forwardTint || "accent"]
        onClicked: root.screen.goForward()
    }
    Item {
        Layout.fillWidth: true
        visible: !root.screen.forwardShown
    }
}
