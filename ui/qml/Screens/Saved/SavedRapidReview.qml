import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// The rapid review of the notebook's shown items, pushed over the notebook
// with "‹ Saved" (or Escape) leading back to it.
FocusScope {
    id: root

    required property cardDeck cards
    property WindowNavigator navigator
    readonly property alias page: rapid

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    objectName: "savedRapidReview"
    StackView.onActivated: rapid.claimFocus()
    Keys.onEscapePressed: root.back()

    QVCanvasBackground {
        anchors.fill: parent
    }

    QVLinkButton {
        id: backButton

        objectName: "savedRapidBack"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 12
        text: qsTr("‹ Saved")
        textFont: QVType.body
        Accessible.name: qsTr("Back to Saved")
        onClicked: root.back()
    }

    RapidReviewPage {
        id: rapid

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.top: backButton.bottom
        anchors.topMargin: 4
        focus: true
        navigator: root.navigator
        presetCards: root.cards
        hasPresetCards: true
        presetTitle: qsTr("Saved")
    }
}
