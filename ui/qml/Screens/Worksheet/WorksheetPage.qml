import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The worksheet section: the kanji of the learner's level (or of one lesson)
// cut into printable pages of five, with the page list, a filter and the
// shown page's characters beside the page as it is printed, and the export
// of every page as one PDF file. A load fills the screen with its spinner; a
// failed one with "Couldn't load", the message and "Try again".
FocusScope {
    id: root

    property string section: "worksheet"
    property WindowNavigator navigator
    readonly property WorksheetModel sheet: WorksheetModel {
        app: AppModel
    }
    readonly property string title: qsTr("%1 writing worksheet").arg(AppModel.selectedLevel)

    objectName: "page-worksheet"
    Accessible.name: qsTr("Worksheet")
    Component.onCompleted: sheet.load()

    QVCanvasBackground {
        anchors.fill: parent
    }

    PageTitleBar {
        id: bar

        objectName: "worksheetTitleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: qsTr("Worksheet")
    }

    ColumnLayout {
        objectName: "worksheetLoading"
        anchors.centerIn: parent
        visible: root.sheet.loading
        spacing: 8

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: root.sheet.loading
        }
        Text {
            text: qsTr("Loading kanji…")
            font: QVType.caption
            color: QVColor.inkSubtle
        }
    }

    EmptyState {
        objectName: "worksheetFailure"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        visible: !root.sheet.loading && root.sheet.errorText.length > 0
        symbol: "wifi.slash"
        title: qsTr("Couldn't load")
        text: root.sheet.errorText
        actionText: qsTr("Try again")
        onActionTriggered: root.sheet.load()
    }

    RowLayout {
        objectName: "worksheetSplit"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        visible: !root.sheet.loading && root.sheet.errorText.length === 0
        spacing: 0

        ListColumn {
            objectName: "worksheetList"
            Layout.preferredWidth: 280
            Layout.fillHeight: true
            title: root.title
            countText: root.sheet.pageCountText
            model: root.sheet.pageList
            rowPrefix: "worksheet-page"
            rowContent: PageListRow {}
            listHeader: sectionTitle
            listFooter: characters
            onPicked: id => root.sheet.setPage(Number(id))

            WorksheetListHeader {
                Layout.fillWidth: true
                sheet: root.sheet
                onLessonPickerWanted: picker.open()
            }
        }
        WorksheetPreviewPane {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sheet: root.sheet
            title: root.title
        }
    }

    Component {
        id: sectionTitle

        Text {
            objectName: "worksheetPageListTitle"
            leftPadding: 12
            topPadding: 8
            bottomPadding: 4
            text: qsTr("PAGE LIST (%1)").arg(root.sheet.pageCount)
            textFormat: Text.PlainText
            font: QVType.sheetSection
            color: QVColor.inkSubtle
        }
    }

    // A column, not a layout: a layout drops the rows its repeater removed
    // only at its next polish, and the list view moves its footer (or the
    // footer grows when the split shows) before that, when those rows may
    // already be deleted. A column forgets a row as soon as it is removed.
    Component {
        id: characters

        Column {
            objectName: "worksheetCharacters"
            width: ListView.view ? ListView.view.width : 0
            height: visible ? implicitHeight : 0
            visible: root.sheet.pageKanjis.length > 0
            topPadding: 12
            bottomPadding: 16
            spacing: 8

            Text {
                leftPadding: 12
                text: qsTr("CHARACTERS ON PAGE %1").arg(root.sheet.page + 1)
                textFormat: Text.PlainText
                font: QVType.sheetSection
                color: QVColor.inkSubtle
            }
            Repeater {
                model: root.sheet.pageKanjis

                SheetKanjiRow {
                    required property var modelData

                    objectName: "sheetKanjiRow"
                    x: 8
                    width: parent.width - 16
                    kanji: modelData
                }
            }
        }
    }

    LessonPickerSheet {
        id: picker

        level: AppModel.selectedLevel
        onPicked: lessonNo => root.sheet.pickLesson(lessonNo)
    }
}
