import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The dictionary's detail pane: the shown word as a revealed card with its
// common collocations, the shown kanji's reference page (a page of its own
// per kanji), the shown grammar point as a revealed card, or the type's
// placeholder when its list is empty.
Item {
    id: root

    required property DictionaryModel screen

    signal pronounceRequested(string text)

    objectName: "dictDetailPane"

    EmptyState {
        objectName: "dictPlaceholder"
        anchors.fill: parent
        visible: root.screen.pane === DictionaryModel.EmptyPane
        symbol: root.screen.placeholderSymbol
        title: root.screen.placeholderTitle
    }

    Flickable {
        id: cardScroll

        objectName: "dictCardScroll"
        anchors.fill: parent
        visible: root.screen.pane === DictionaryModel.WordPane || root.screen.pane === DictionaryModel.GrammarPane
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        ColumnLayout {
            id: column

            x: 24
            y: 24
            width: cardScroll.width - 48
            spacing: 16

            CardFace {
                objectName: "dictCardFace"
                Layout.fillWidth: true
                Layout.maximumWidth: 660
                Layout.alignment: Qt.AlignHCenter
                card: root.screen.card
                revealed: true
                onSpeakRequested: text => root.screen.speak(text)
                onPronounceRequested: text => root.pronounceRequested(text)
            }
            QVPaperCard {
                objectName: "collocationCard"
                Layout.fillWidth: true
                Layout.maximumWidth: 660
                Layout.alignment: Qt.AlignHCenter
                implicitHeight: collocations.implicitHeight + 32
                radius: 10
                visible: root.screen.pane === DictionaryModel.WordPane && root.screen.collocations.length > 0

                CollocationSection {
                    id: collocations

                    x: 16
                    y: 16
                    width: parent.width - 32
                    collocations: root.screen.collocations
                    onListen: text => root.screen.speak(text)
                }
            }
        }
    }

    // Another word or grammar point opens the pane at its top.
    OpensAtTop {
        flickable: cardScroll
        key: root.screen.card.itemKey ?? ""
    }

    Loader {
        id: kanjiPane

        objectName: "dictKanjiPane"
        anchors.fill: parent
        active: root.screen.pane === DictionaryModel.KanjiPane
        sourceComponent: kanjiPage
        onLoaded: item.kanji = Qt.binding(() => root.screen.kanji)
    }

    Component {
        id: kanjiPage

        KanjiDetailPage {}
    }

    Connections {
        target: root.screen

        // Another kanji gets a page of its own; the same kanji keeps its page.
        function onKanjiChChanged() {
            if (!kanjiPane.active)
                return
            kanjiPane.active = false
            kanjiPane.active = Qt.binding(() => root.screen.pane === DictionaryModel.KanjiPane)
        }
    }
}
