import QtQuick
import Tanviro
import Tanviro.Design

// In place of the review column when the run has no card: "No cards", with
// the kind filter and the level it looked in.
EmptyState {
    id: root

    required property RapidReviewSession session

    symbol: "rectangle.stack"
    title: qsTr("No cards")
    text: qsTr("Filter %1 has no cards in the %2 deck.").arg(root.session.kindFilterTitle).arg(AppModel.selectedLevel)
}
