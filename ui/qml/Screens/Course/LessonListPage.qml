pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "JLPT <level>": the lessons of the level's chosen book, led by the book
// chips when the level has two or more books; 25 placeholder lessons when
// the book has none or the service cannot be reached. A row opens its
// lesson's workspace; Back (or Escape) returns to the roadmap. The books and
// lessons load each time the page is shown.
FocusScope {
    id: root

    required property string level
    property WindowNavigator navigator
    readonly property LessonListPageModel list: LessonListPageModel {
        model: AppModel
        level: root.level
    }

    function open(lessonNo: int) {
        root.StackView.view.push(workspacePage, { level: root.level, lessonNo: lessonNo, navigator: root.navigator })
    }

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    objectName: "lessonListPage"
    Keys.onEscapePressed: back()
    StackView.onActivating: root.list.appear()
    StackView.onActivated: forceActiveFocus()
    Component.onCompleted: if (!root.StackView.view) root.list.appear()

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        QVLinkButton {
            objectName: "backButton"
            text: qsTr("‹ Roadmap")
            textFont: QVType.body
            onClicked: root.back()
        }
        Text {
            objectName: "lessonListTitle"
            Layout.fillWidth: true
            text: root.list.title
            textFormat: Text.PlainText
            font.pixelSize: QVType.body.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.Heading
        }
        Item {
            implicitWidth: 80
        }
    }

    ColumnLayout {
        objectName: "lessonListLoading"
        anchors.centerIn: parent
        visible: root.list.loading
        spacing: 12

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: root.list.loading
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Loading roadmap…")
            font: QVType.body
            color: QVColor.inkSubtle
        }
    }

    // Shown only when the level has two or more books.
    BookChips {
        id: chips

        objectName: "lessonListBookChips"
        anchors.top: bar.bottom
        anchors.topMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        width: lessons.width
        catalog: root.list
        level: root.level.toUpperCase()
        onChosen: bookId => root.list.chooseBook(bookId)
    }

    ListView {
        id: lessons

        objectName: "lessonListView"
        anchors.top: chips.bottom
        anchors.topMargin: chips.shown ? 8 : 4
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(720, parent.width - 32)
        visible: !root.list.loading
        model: root.list.lessons
        spacing: 8
        bottomMargin: 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: row

            required property int index
            required property int appearIndex
            required property int lessonNo
            required property string listTitle
            required property string countsLine
            required property bool reviewBlock
            required property string accessibleLabel
            required property string accessibleHint

            width: lessons.width
            implicitHeight: rowButton.implicitHeight

            QVAppear {
                anchors.fill: parent
                index: row.appearIndex

                LessonListRow {
                    id: rowButton

                    objectName: "lessonListRow-" + row.lessonNo
                    width: parent.width
                    lessonNo: row.lessonNo
                    listTitle: row.listTitle
                    countsLine: row.countsLine
                    reviewBlock: row.reviewBlock
                    accessibleLabel: row.accessibleLabel
                    accessibleHint: row.accessibleHint
                    onClicked: root.open(row.lessonNo)
                    onActiveFocusChanged: if (activeFocus) lessons.positionViewAtIndex(row.index, ListView.Contain)
                }
            }
        }
    }

    Component {
        id: workspacePage

        LessonWorkspacePage {}
    }
}
