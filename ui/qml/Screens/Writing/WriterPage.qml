import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The writing section: the kanji of the learner's level (or of one lesson,
// chosen in the title bar) as a grid beside the practice pane, where the
// chosen kanji is written stroke by stroke. The list loads when the page is
// made and again when the level changes; the first kanji of a level list
// starts by itself.
FocusScope {
    id: root

    property string section: "writer"
    property WindowNavigator navigator
    readonly property WriterModel writer: WriterModel {}

    objectName: "page-writer"
    Accessible.name: qsTr("Writing")
    Component.onCompleted: writer.appear()

    QVCanvasBackground {
        anchors.fill: parent
    }

    PageTitleBar {
        id: bar

        objectName: "writerTitleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: qsTr("Writing")

        WriterLessonButton {
            writer: root.writer
        }
    }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        spacing: 0

        ListColumn {
            objectName: "writerList"
            Layout.preferredWidth: 245
            Layout.fillHeight: true
            title: qsTr("Kanji %1").arg(root.writer.level)
            countText: Counts.text(root.writer.tiles.count, qsTr("%1 character"), qsTr("%1 characters"))
            body: grid

            SearchField {
                Layout.fillWidth: true
                objectName: "writer-search"
                text: root.writer.kanjiSearch
                placeholderText: qsTr("Search kanji, readings…")
                onEdited: text => root.writer.kanjiSearch = text
            }
        }
        PracticePane {
            Layout.fillWidth: true
            Layout.fillHeight: true
            writer: root.writer
        }
    }

    Component {
        id: grid

        Item {
            EmptyState {
                objectName: "writer-list-error"
                anchors.fill: parent
                visible: root.writer.listError.length > 0
                title: qsTr("Couldn't load")
                symbol: "wifi.exclamationmark"
                text: root.writer.listError
            }
            BusyIndicator {
                objectName: "writer-list-spinner"
                anchors.centerIn: parent
                visible: root.writer.listError.length === 0 && root.writer.listCount === 0
                running: visible
            }
            GridView {
                id: tiles

                objectName: "writer-grid"
                anchors.fill: parent
                anchors.margins: 4
                visible: root.writer.listError.length === 0 && root.writer.listCount > 0
                clip: true
                model: root.writer.tiles
                cellWidth: root.writer.columnWidth(width)
                cellHeight: 70
                keyNavigationEnabled: true
                ScrollBar.vertical: ScrollBar {}
                delegate: KanjiTile {
                    width: tiles.cellWidth
                    height: tiles.cellHeight
                    onClicked: root.writer.pickTile(index)
                }
            }
        }
    }
}
