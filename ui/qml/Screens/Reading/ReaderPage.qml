import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The reading section: graded passages of the learner's level with their
// questions, optionally of one genre, beside the shown passage. The list
// loads when the page is made and again when the level changes; a chip
// filters on its genre and reloads. The pane is made anew for every passage.
FocusScope {
    id: root

    property string section: "reader"
    property WindowNavigator navigator
    readonly property ReadingListModel passages: ReadingListModel {
        app: AppModel
    }
    readonly property string paneKey: passages.shownId

    objectName: "page-reader"
    Accessible.name: qsTr("Reading")
    Component.onCompleted: passages.load()

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ListColumn {
            objectName: "readerList"
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            title: qsTr("Reading %1").arg(AppModel.selectedLevel)
            countText: Counts.text(root.passages.count, qsTr("%1 passage"), qsTr("%1 passages"))
            model: root.passages
            loading: root.passages.loading
            errorText: root.passages.errorText
            emptyTitle: qsTr("No reading passages")
            emptySymbol: "book"
            rowPrefix: "reader-row"
            rowContent: PassageRow {}
            onPicked: id => root.passages.select(id)
            onRetry: root.passages.load()

            ChipStrip {
                objectName: "readerGenres"
                Layout.fillWidth: true
                implicitHeight: chips.implicitHeight
                contentWidth: chips.implicitWidth

                Row {
                    id: chips

                    spacing: 6

                    Repeater {
                        model: root.passages.genreKeys

                        QVButton {
                            id: chip

                            required property string modelData
                            readonly property bool selected: root.passages.genre === modelData

                            objectName: "reader-genre-" + (modelData.length > 0 ? modelData : "all")
                            text: root.passages.genreLabel(modelData)
                            implicitWidth: chipText.implicitWidth + 18
                            implicitHeight: chipText.implicitHeight + 8
                            focusPolicy: Qt.StrongFocus
                            Accessible.role: Accessible.Button
                            Accessible.checkable: true
                            Accessible.checked: selected
                            onClicked: root.passages.chooseGenre(modelData)

                            background: Rectangle {
                                radius: height / 2
                                color: chip.selected ? QVColor.accent : QVColor.surface
                                border.width: chip.selected ? 0 : 1
                                border.color: QVColor.edge

                                QVFocusRing {
                                    control: chip
                                }
                            }
                            contentItem: Text {
                                id: chipText

                                text: chip.text
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: QVType.micro.pixelSize
                                font.weight: chip.selected ? Font.DemiBold : Font.Normal
                                color: chip.selected ? QVColor.accentInk : QVColor.inkSubtle
                            }
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Keyed by the passage's id: another passage builds a fresh pane,
            // a reload that keeps the passage keeps its pane.
            Repeater {
                objectName: "readerDetail"
                model: root.paneKey.length > 0 ? [root.paneKey] : []

                PassagePane {
                    width: parent.width
                    height: parent.height
                    passage: root.passages.shownItem
                    list: root.passages
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: root.passages.shownId.length === 0 && root.passages.loading
                running: visible

                Text {
                    anchors.top: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Loading reading…")
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
            }
            EmptyState {
                objectName: "readerNoPassage"
                anchors.fill: parent
                visible: root.passages.shownId.length === 0 && !root.passages.loading
                title: qsTr("Select a reading passage on the left")
                symbol: "book"
            }
        }
    }
}
