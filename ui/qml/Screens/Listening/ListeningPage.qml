import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The listening section: passages of the learner's level grouped by question
// type beside the shown passage. The list loads when the page is made and
// again when the level changes; the pane is made anew for every passage.
FocusScope {
    id: root

    property string section: "comprehension"
    property WindowNavigator navigator
    readonly property ListeningListModel passages: ListeningListModel {
        app: AppModel
    }
    readonly property string paneKey: passages.shownId

    objectName: "page-comprehension"
    Accessible.name: qsTr("Listening")
    Component.onCompleted: passages.load()

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ListColumn {
            objectName: "listeningList"
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            title: qsTr("Listening %1").arg(AppModel.selectedLevel)
            countText: Counts.text(root.passages.count, qsTr("%1 passage"), qsTr("%1 passages"))
            model: root.passages
            loading: root.passages.loading
            errorText: root.passages.errorText
            emptyTitle: qsTr("No listening passages")
            emptySymbol: "headphones"
            rowPrefix: "listening-row"
            rowContent: ListeningRow {}
            sectionRole: "group"
            sectionTitle: group => root.passages.groupName(Number(group))
            onPicked: id => root.passages.select(id)
            onRetry: root.passages.load()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: root.paneKey.length > 0 ? [root.paneKey] : []

                ListeningPane {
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
                    text: qsTr("Loading listening…")
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
            }
            EmptyState {
                objectName: "listeningNoPassage"
                anchors.fill: parent
                visible: root.passages.shownId.length === 0 && !root.passages.loading
                title: qsTr("Select a listening passage on the left")
                symbol: "headphones"
            }
        }
    }
}
