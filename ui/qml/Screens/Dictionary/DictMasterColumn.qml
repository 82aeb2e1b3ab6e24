pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro
import Tanviro.Design

// The dictionary's search column: the search field (Return searches; its
// clear button empties it and lists the level), the type picker, the level
// chips and the results of the last search, the selected one marked.
Rectangle {
    id: root

    required property DictionaryModel screen
    readonly property alias field: field

    objectName: "dictMasterColumn"
    color: QVColor.canvas

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 4

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: searchRow.implicitHeight + 12
                radius: 8
                color: QVColor.surface
                border.width: 1
                border.color: field.activeFocus ? QVColor.accent : QVColor.edge

                RowLayout {
                    id: searchRow

                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 4

                    QVIcon {
                        symbol: "magnifyingglass"
                        size: 12
                        color: QVColor.inkSubtle
                    }
                    T.TextField {
                        id: field

                        objectName: "dictSearchField"
                        Layout.fillWidth: true
                        implicitHeight: 20
                        verticalAlignment: TextInput.AlignVCenter
                        font: QVType.caption
                        color: QVColor.ink
                        selectionColor: QVColor.alpha(QVColor.accent, 0.35)
                        selectedTextColor: QVColor.ink
                        selectByMouse: true
                        placeholderText: qsTr("Search words, kanji, grammar…")
                        Accessible.name: placeholderText
                        text: root.screen.query
                        onTextEdited: root.screen.query = text
                        onAccepted: root.screen.search()

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            text: field.placeholderText
                            textFormat: Text.PlainText
                            font: field.font
                            color: QVColor.alpha(QVColor.inkSubtle, 0.8)
                            elide: Text.ElideRight
                            visible: field.text.length === 0 && field.preeditText.length === 0
                        }
                    }
                    QVTactileButton {
                        id: clear

                        objectName: "dictSearchClear"
                        visible: root.screen.query.length > 0
                        text: qsTr("Clear search")
                        implicitWidth: 18
                        implicitHeight: 18
                        onClicked: root.screen.clearQuery()
                        contentItem: QVIcon {
                            symbol: "xmark.circle.fill"
                            size: 11
                            color: QVColor.inkSubtle
                        }
                        background: Item {
                            QVFocusRing {
                                control: clear
                                radius2: 9
                            }
                        }
                    }
                }
            }
            SegmentedControl {
                objectName: "dictTypePicker"
                Layout.fillWidth: true
                label: qsTr("Type")
                model: [qsTr("Vocabulary"), qsTr("Kanji"), qsTr("Grammar")]
                currentIndex: Math.min(Math.max(root.screen.mode, 0), 2)
                onActivated: index => root.screen.chooseMode(index)
            }
            Flickable {
                Layout.fillWidth: true
                implicitHeight: chips.implicitHeight
                contentWidth: chips.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Row {
                    id: chips

                    spacing: 6

                    DictLevelChip {
                        objectName: "levelChip-all"
                        text: qsTr("All")
                        active: root.screen.levelFilter === ""
                        onClicked: root.screen.chooseLevel("")
                    }
                    Repeater {
                        model: root.screen.levels

                        DictLevelChip {
                            required property string modelData

                            objectName: "levelChip-" + modelData
                            text: modelData
                            active: root.screen.levelFilter === modelData
                            onClicked: root.screen.chooseLevel(modelData)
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
        ListView {
            id: list

            objectName: "dictResults"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.screen.rows
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }

            delegate: DictMasterRow {
                required property int index

                objectName: "dictRow-" + index
                width: ListView.view.width
                onClicked: root.screen.selectRow(index)
                onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(index, ListView.Contain)
            }
        }
    }
}
