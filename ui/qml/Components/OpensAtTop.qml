import QtQuick

// Keeps a scrolling view opening at its top: whenever `key` (what the view
// shows: a card's item key, a notebook entry's id) names another item, the
// view goes back to its top, any flick under way stopped. While the key
// stays, where the learner scrolled stays too, whatever else of the item
// changes (its gloss, its note, its saved mark).
QtObject {
    id: root

    required property Flickable flickable
    property string key

    // To the top at once: for a view that shows an item again as new.
    function toTop() {
        flickable.cancelFlick()
        flickable.contentY = flickable.originY
    }

    onKeyChanged: toTop()
}
