import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The Exams section: the exam column on the left and, on the right, what the
// exam's phase calls for: set-up, "Generating exam…", the answer sheet (also
// in review), the result or the failure. The window's ExamSessionHost holds
// the exam, so one under way outlives the page; coming on screen the page
// starts one unless one is under way.
Item {
    id: root

    required property ExamSessionHost host
    property string section: "exam"
    property WindowNavigator navigator
    // The exam column beside the detail pane; none: the pane takes the width.
    property Component sidebar: sidebarView
    // What the set-up phase shows.
    property Component setupView: setupPage
    // Taken from the host once, as the page is made; handed back as it goes.
    readonly property ExamScreenModel screen: host.openPage()
    readonly property alias detail: detail

    objectName: "page-exam"

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            id: sidebarSlot

            objectName: "examSidebarSlot"
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            visible: item !== null
            sourceComponent: root.sidebar
        }
        Rectangle {
            visible: sidebarSlot.visible
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: QVColor.edge
        }
        Loader {
            id: detail

            objectName: "examDetail"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: {
                switch (root.screen.phase) {
                case ExamScreenModel.Loading:
                    return loadingView
                case ExamScreenModel.Taking:
                case ExamScreenModel.Review:
                    return takingView
                case ExamScreenModel.Finished:
                    return resultView
                case ExamScreenModel.Failed:
                    return failureView
                default:
                    return root.setupView
                }
            }
            onSourceComponentChanged: fadeIn.restart()

            NumberAnimation {
                id: fadeIn

                target: detail
                property: "opacity"
                from: 0.4
                to: 1
                duration: QVMotion.reduceMotion ? 0 : QVMotion.phaseDuration
                easing.type: Easing.InOutQuad
            }
        }
    }

    // The submit confirmation: it stays on the page, as grading replaces
    // the answer sheet while the alert closes.
    ConfirmAlert {
        id: submitAlert

        objectName: "examSubmitAlert"
        parent: Overlay.overlay
        title: qsTr("Submit exam?")
        message: root.screen.submitMessage
        confirmText: qsTr("Submit")
        cancelText: qsTr("Continue")
        onConfirmed: root.screen.submit()
        onClosed: root.screen.showSubmitConfirm = false
    }

    Connections {
        target: root.screen

        function onShowSubmitConfirmChanged() {
            if (root.screen.showSubmitConfirm)
                submitAlert.open()
            else
                submitAlert.close()
        }
    }

    Component {
        id: loadingView

        Item {
            objectName: "examLoading"

            ColumnLayout {
                anchors.centerIn: parent
                spacing: 12

                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    running: true
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Generating exam…")
                    font: QVType.body
                    color: QVColor.inkSubtle
                }
            }
        }
    }

    Component {
        id: takingView

        ExamTakingPage {
            screen: root.screen
        }
    }

    Component {
        id: resultView

        ExamResultPage {
            screen: root.screen
        }
    }

    Component {
        id: failureView

        ExamFailurePage {
            screen: root.screen
        }
    }

    Component {
        id: setupPage

        ExamSetupPage {
            screen: root.screen
        }
    }

    Component {
        id: sidebarView

        ExamSidebar {
            screen: root.screen
        }
    }

    Component.onCompleted: screen.appear()
    Component.onDestruction: host.closePage()
}
