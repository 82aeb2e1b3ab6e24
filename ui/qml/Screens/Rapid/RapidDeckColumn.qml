import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The deck column: the screen's name and the run's size with the lesson
// picker's button ("skim-lesson-picker"), the search over the run, the kind
// chips, the four deck cards, the run's cards that the search keeps (built as
// they scroll into view) and the start/pause button. Keys typed in the
// search field stay there. A card chosen in the list (`cardChosen`) hands
// the keys back to the run.
Rectangle {
    id: root

    required property RapidReviewSession session

    signal cardChosen

    color: QVColor.canvas

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 8

            ColumnLayout {
                spacing: 2

                Text {
                    text: qsTr("Rapid review")
                    font.pixelSize: QVType.body.pixelSize
                    font.weight: Font.Bold
                    color: QVColor.ink
                }
                Text {
                    objectName: "rapidActiveCards"
                    text: Counts.text(root.session.count, qsTr("%1 active card"), qsTr("%1 active cards"))
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
            }
            Item {
                Layout.fillWidth: true
            }
            QVTactileButton {
                id: picker

                objectName: "skim-lesson-picker"
                focusPolicy: Qt.TabFocus
                text: qsTr("Choose course lesson")
                implicitWidth: 28
                implicitHeight: 28
                ToolTip.visible: picker.hovered
                ToolTip.text: picker.text
                onClicked: root.session.lessonPicker = true
                contentItem: QVIcon {
                    symbol: "plus"
                    size: 12
                    color: QVColor.inkSubtle
                }
                background: Rectangle {
                    radius: width / 2
                    color: QVColor.surface
                    border.width: 1
                    border.color: QVColor.edge

                    QVFocusRing {
                        control: picker
                        radius2: 14
                    }
                }
            }
        }
        SearchField {
            objectName: "rapidSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: root.session.searchQuery
            placeholderText: qsTr("Filter decks, words…")
            onEdited: text => root.session.searchQuery = text
        }
        RapidKindChips {
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            session: root.session
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.edge
        }
        ListView {
            id: list

            // Until the learner scrolls, the list stays at its top while
            // the deck cards above the rows take their size.
            property bool scrolled: false

            objectName: "rapidCardList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: root.session.cardList
            boundsBehavior: Flickable.StopAtBounds
            topMargin: 16
            bottomMargin: 16
            currentIndex: -1
            highlightFollowsCurrentItem: false
            onMovementStarted: scrolled = true
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AlwaysOn
            }
            header: ColumnLayout {
                x: 16
                width: list.width - 32
                spacing: 8
                onHeightChanged: {
                    if (!list.scrolled)
                        list.contentY = list.originY - list.topMargin
                }

                Repeater {
                    model: root.session.deckCards

                    RapidDeckCard {
                        objectName: "rapid-deck-" + index
                        Layout.fillWidth: true
                        tint: [QVColor.accent, QVColor.matcha, QVColor.navy, QVColor.ochre][index]
                        onClicked: root.session.chooseDeck(index)
                    }
                }
                Text {
                    objectName: "rapidCardListHeading"
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    visible: list.count > 0
                    text: root.session.cardList.heading
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.Bold
                    color: QVColor.inkSubtle
                }
            }
            delegate: RapidCardListRow {
                x: 16
                width: list.width - 32
                onClicked: {
                    root.session.jumpTo(position)
                    root.cardChosen()
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.edge
        }
        QVTactileButton {
            id: start

            objectName: "rapid-start"
            Layout.fillWidth: true
            Layout.margins: 16
            focusPolicy: Qt.TabFocus
            text: root.session.playing ? qsTr("Pause (Space)") : qsTr("Start review (Space)")
            implicitHeight: startLabel.implicitHeight + 18
            onClicked: root.session.togglePlaying()
            contentItem: QVButtonLabel {
                id: startLabel

                symbol: root.session.playing ? "pause.fill" : "play.fill"
                text: start.text
                color: QVColor.accentInk
                font: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
            }
            background: Rectangle {
                radius: 8
                color: QVColor.accent

                QVFocusRing {
                    control: start
                    radius2: 8
                }
            }
        }
    }
}
