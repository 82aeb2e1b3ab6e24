import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro
import Tanviro.Design

// The study screen's left column: a search field and kind chips over the
// deck, the deck's summary bar with the sort menu and "Review now" (or the
// session's progress), and the list of cards. It starts and steers the
// session it is given (see StudyMasterListModel).
Rectangle {
    id: root

    required property StudyStore store
    required property StudyScreenModel screen
    readonly property alias listModel: listModel
    readonly property alias searchField: searchField

    objectName: "studyMasterList"
    implicitWidth: 310
    color: QVColor.canvas

    StudyMasterListModel {
        id: listModel

        app: AppModel
        store: root.store
        screen: root.screen
    }

    Component.onCompleted: listModel.appear()
    onVisibleChanged: if (visible) listModel.appear()

    Shortcut {
        sequence: "Ctrl+K"
        enabled: root.visible
        onActivated: searchField.forceActiveFocus(Qt.ShortcutFocusReason)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: the search field and the kind chips.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 4

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: searchRow.implicitHeight + 14
                radius: 8
                color: QVColor.alpha(QVColor.canvas, 0.8)
                border.width: 1
                border.color: searchField.activeFocus ? QVColor.accent : QVColor.edge

                RowLayout {
                    id: searchRow

                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 4

                    QVIcon {
                        symbol: "magnifyingglass"
                        size: 13
                        color: QVColor.inkSubtle
                    }
                    T.TextField {
                        id: searchField

                        objectName: "studySearchField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        implicitHeight: 20
                        verticalAlignment: TextInput.AlignVCenter
                        font: QVType.caption
                        color: QVColor.ink
                        selectionColor: QVColor.alpha(QVColor.accent, 0.35)
                        selectedTextColor: QVColor.ink
                        selectByMouse: true
                        placeholderText: qsTr("Search words, kanji, romaji…")
                        placeholderTextColor: QVColor.alpha(QVColor.inkSubtle, 0.8)
                        Accessible.name: placeholderText
                        text: listModel.searchText
                        onTextEdited: listModel.searchText = text
                        // The field keeps its keys: typing never grades, flips or
                        // speaks, and Return submits nothing.
                        Keys.onShortcutOverride: event => {
                            event.accepted = event.key !== Qt.Key_Escape
                                && (event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)) === 0
                        }
                        Keys.priority: Keys.AfterItem
                        Keys.onPressed: event => {
                            if (event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab
                                    && event.key !== Qt.Key_Escape)
                                event.accepted = true
                        }

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            text: searchField.placeholderText
                            textFormat: Text.PlainText
                            font: searchField.font
                            color: searchField.placeholderTextColor
                            elide: Text.ElideRight
                            visible: searchField.text.length === 0 && searchField.preeditText.length === 0
                        }
                    }
                    QVTactileButton {
                        objectName: "studySearchClear"
                        visible: listModel.searchText.length > 0
                        text: qsTr("Clear search")
                        implicitWidth: 18
                        implicitHeight: 18
                        onClicked: listModel.searchText = ""
                        contentItem: QVIcon {
                            symbol: "xmark.circle.fill"
                            size: 12
                            color: QVColor.inkSubtle
                        }
                        background: Item {
                            QVFocusRing {
                                control: parent.parent
                                radius2: 9
                            }
                        }
                    }
                    QVTactileButton {
                        id: focusButton

                        objectName: "studySearchFocus"
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        text: qsTr("Ctrl+K")
                        Accessible.name: qsTr("Search")
                        onClicked: searchField.forceActiveFocus(Qt.ShortcutFocusReason)
                        contentItem: Text {
                            text: focusButton.text
                            textFormat: Text.PlainText
                            font.family: "monospace"
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            color: QVColor.inkSubtle
                            leftPadding: 5
                            rightPadding: 5
                            topPadding: 2
                            bottomPadding: 2
                        }
                        background: Rectangle {
                            radius: 4
                            color: QVColor.canvas
                            border.width: 0.5
                            border.color: QVColor.edge

                            QVFocusRing {
                                control: focusButton
                                radius2: 4
                            }
                        }
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Search (Ctrl+K)")
                    }
                }
            }

            // The kind chips wrap onto a second line rather than hide one.
            Flow {
                id: chips

                objectName: "studyChips"
                Layout.fillWidth: true
                topPadding: 2
                bottomPadding: 2
                spacing: 6

                Repeater {
                    model: listModel.filterKinds

                    delegate: QVTactileButton {
                        id: chip

                        required property string modelData
                        required property int index
                        readonly property bool chosen: listModel.filterKind === modelData

                        objectName: "studyChip" + index
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        text: qsTranslate("StudyMasterList", modelData)
                        Accessible.name: text + " (" + listModel.kindCounts[index] + ")"
                        onClicked: listModel.chooseFilter(modelData)
                        returnFirst: true
                        contentItem: Row {
                            spacing: 4
                            leftPadding: 9
                            rightPadding: 9
                            topPadding: 4
                            bottomPadding: 4

                            Text {
                                text: chip.text
                                textFormat: Text.PlainText
                                font.pixelSize: QVType.micro.pixelSize
                                font.weight: chip.chosen ? Font.DemiBold : Font.Normal
                                color: chip.chosen ? QVColor.accentInk : QVColor.inkSubtle
                            }
                            Text {
                                objectName: "count"
                                text: "(" + (listModel.kindCounts[chip.index] || 0) + ")"
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                opacity: 0.85
                                color: chip.chosen ? QVColor.accentInk : QVColor.inkSubtle
                            }
                        }
                        background: Rectangle {
                            radius: height / 2
                            color: chip.chosen ? QVColor.accent : QVColor.alpha(QVColor.canvas, 0.7)
                            border.width: chip.chosen ? 0 : 0.8
                            border.color: QVColor.edge

                            QVFocusRing {
                                control: chip
                                radius2: height / 2
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.edge
        }

        // The deck summary bar.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: summaryRow.implicitHeight + 16
            color: QVColor.alpha(QVColor.canvas, 0.4)

            RowLayout {
                id: summaryRow

                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1

                    Text {
                        objectName: "studyDeckTitle"
                        Layout.fillWidth: true
                        text: listModel.deckTitle
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: QVColor.ink
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        text: listModel.deckSubtitle
                        textFormat: Text.PlainText
                        font: QVType.micro
                        color: QVColor.inkSubtle
                        elide: Text.ElideRight
                    }
                }
                QVTactileButton {
                    id: sortButton

                    objectName: "studySortButton"
                    text: qsTr("Sort card list: ") + qsTranslate("StudyMasterList", listModel.sortOrder)
                    implicitWidth: 24
                    implicitHeight: 24
                    onClicked: sortMenu.open()
                    returnFirst: true
                    ToolTip.visible: hovered
                    ToolTip.text: text
                    contentItem: Item {
                        QVIcon {
                            anchors.centerIn: parent
                            symbol: "arrow.up.arrow.down"
                            size: 11
                            color: listModel.sortOrder === listModel.sortOrders[0] ? QVColor.inkSubtle : QVColor.accent
                        }
                    }
                    background: Rectangle {
                        radius: 12
                        color: QVColor.surface
                        border.width: 1
                        border.color: QVColor.edge

                        QVFocusRing {
                            control: sortButton
                            radius2: 12
                        }
                    }

                    Menu {
                        id: sortMenu

                        objectName: "studySortMenu"
                        y: sortButton.height

                        Repeater {
                            model: listModel.sortOrders

                            delegate: QVMenuItem {
                                required property string modelData

                                text: qsTranslate("StudyMasterList", modelData)
                                checkable: true
                                checked: listModel.sortOrder === modelData
                                onTriggered: listModel.chooseSort(modelData)
                            }
                        }
                    }
                }
                QVTactileButton {
                    id: reviewNow

                    objectName: "studyReviewNow"
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    visible: listModel.sessionIdle
                    text: qsTr("Review now")
                    onClicked: listModel.reviewNow()
                    returnFirst: true
                    contentItem: Row {
                        spacing: 4
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 4
                        bottomPadding: 4

                        QVIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "play.fill"
                            size: 10
                            color: QVColor.accentInk
                        }
                        Text {
                            text: reviewNow.text
                            textFormat: Text.PlainText
                            font.pixelSize: QVType.micro.pixelSize
                            font.weight: Font.DemiBold
                            color: QVColor.accentInk
                        }
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: QVColor.accent

                        QVFocusRing {
                            control: reviewNow
                            radius2: height / 2
                        }
                    }
                }
                Text {
                    objectName: "studyProgressPill"
                    visible: !listModel.sessionIdle
                    text: listModel.progress
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.Bold
                    font.family: "monospace"
                    color: QVColor.accent
                    leftPadding: 7
                    rightPadding: 7
                    topPadding: 3
                    bottomPadding: 3

                    Rectangle {
                        anchors.fill: parent
                        z: -1
                        radius: height / 2
                        color: QVColor.alpha(QVColor.accent, 0.14)
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.edge
        }

        ListView {
            id: cards

            objectName: "studyCardList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: listModel
            spacing: 0
            reuseItems: true
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AlwaysOn
            }

            delegate: Column {
                id: rowItem

                required property int index
                required property string itemKey
                required property string expression
                required property string reading
                required property string intervalText
                required property string dotColor
                required property bool selected

                width: cards.width - 8
                spacing: 0

                StudyCardRow {
                    objectName: "studyRow" + rowItem.index
                    width: parent.width
                    expression: rowItem.expression
                    reading: rowItem.reading
                    intervalText: rowItem.intervalText
                    dotColor: rowItem.dotColor
                    selected: rowItem.selected
                    onClicked: listModel.selectRow(rowItem.index)
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: QVColor.alpha(QVColor.ink, 0.04)
                    visible: rowItem.index < cards.count - 1
                }
            }

            Column {
                objectName: "studyEmptyState"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 24
                spacing: 8
                visible: cards.count === 0

                Item {
                    width: 1
                    height: 24
                }
                QVIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: "tray"
                    size: 30
                    color: QVColor.alpha(QVColor.inkSubtle, 0.5)
                }
                Text {
                    text: qsTr("No matching card found")
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
            }
        }
    }
}
