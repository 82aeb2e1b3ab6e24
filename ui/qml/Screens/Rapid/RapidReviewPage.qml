import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The rapid review: the deck column beside the review pane. The pane shows
// "Loading cards…" until the first load ends, then the empty view when the
// deck has no card, the finish view once a run without loop has ended, else
// the review column. The run starts as the page is made (with the cards the
// opener handed in, if any) and pauses, silent, as it goes.
FocusScope {
    id: root

    property string section: "skim"
    property WindowNavigator navigator
    // A deck handed in by the opener (the saved notebook) and its title.
    property cardDeck presetCards
    property bool hasPresetCards: false
    property string presetTitle
    readonly property alias session: session
    readonly property alias column: column
    // The slots of the deck column, the empty view and the finish view.
    readonly property alias deckColumnSlot: deckColumnSlot
    readonly property alias emptySlot: emptySlot
    readonly property alias finishSlot: finishSlot
    readonly property alias lessonSheet: lessonSheet

    // The run's keys take the keyboard, whatever holds it.
    function claimFocus() {
        keys.claim(true)
    }

    objectName: "page-skim"
    Accessible.name: qsTr("Rapid review")
    StackView.onActivated: claimFocus()
    Component.onCompleted: {
        if (root.hasPresetCards)
            session.presetCards = root.presetCards
        session.loadCards()
    }

    RapidReviewSession {
        id: session

        presetTitle: root.presetTitle
    }

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: deckColumnSlot

            Layout.preferredWidth: 300
            Layout.fillHeight: true

            RapidDeckColumn {
                objectName: "rapidDeckColumn"
                anchors.fill: parent
                session: session
                // The next Space plays the chosen card, as its button says.
                onCardChosen: root.claimFocus()
            }
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: QVColor.edge
        }
        Item {
            objectName: "rapidReviewPane"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "rapidLoading"
                anchors.centerIn: parent
                visible: session.loading
                spacing: 8

                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    running: session.loading
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Loading cards…")
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
            }
            Item {
                id: emptySlot

                objectName: "rapidEmptyView"
                anchors.fill: parent
                visible: !session.loading && session.count === 0

                RapidEmptyView {
                    anchors.fill: parent
                    session: session
                }
            }
            Item {
                id: finishSlot

                objectName: "rapidFinishView"
                anchors.fill: parent
                visible: !session.loading && session.count > 0 && session.finished

                RapidFinishView {
                    anchors.fill: parent
                    session: session
                }
            }
            RapidSessionColumn {
                id: column

                anchors.fill: parent
                visible: !session.loading && session.count > 0 && !session.finished
                focus: true
                session: session
                onVisibleChanged: Qt.callLater(keys.claim, false)
            }
        }
    }

    // The lesson picker of the deck column's "plus" button and course card,
    // at the selected level; a pick becomes the run's deck.
    LessonPickerSheet {
        id: lessonSheet

        level: AppModel.selectedLevel
        onPicked: (lessonNo, deck) => session.lessonPicked(lessonNo, deck)
        onClosed: session.lessonPicker = false
    }
    Connections {
        target: session

        function onLessonPickerChanged() {
            if (session.lessonPicker)
                lessonSheet.open()
        }
    }

    // The review column holds the run's keys whenever it is shown; "Swipe
    // again" hands them back as the finish view goes.
    PageFocus {
        id: keys

        page: root
        target: column
    }
}
