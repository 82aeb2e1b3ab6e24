import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "Root diagnosis": a short quiz of one root skill per question, then the
// roots the learner got wrong with what to do about each. Takes no inputs;
// pushed by whatever screen offers it, it fetches the questions each time it
// is shown. Back (or Escape) returns to the screen below.
FocusScope {
    id: root

    readonly property DiagnosticModel diagnosis: DiagnosticModel {
        model: AppModel
    }

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    objectName: "diagnosticPage"
    Keys.onEscapePressed: back()
    StackView.onActivating: root.diagnosis.reload()
    StackView.onActivated: forceActiveFocus()
    Component.onCompleted: if (!root.StackView.view) root.diagnosis.reload()

    QVCanvasBackground {
        anchors.fill: parent
    }

    PushedPageBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        title: qsTr("Root diagnosis")
        canGoBack: root.StackView.view !== null
        onBack: root.back()
    }

    Item {
        id: body

        anchors.top: bar.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ColumnLayout {
            objectName: "diag-loading"
            anchors.centerIn: parent
            visible: root.diagnosis.loading
            spacing: 12

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: parent.visible
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Loading diagnostics…")
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        EmptyState {
            objectName: "diag-failed"
            anchors.fill: parent
            visible: !root.diagnosis.loading && root.diagnosis.failed
            symbol: "wifi.slash"
            title: qsTr("Couldn't load")
            text: qsTr("Check the server and try again.")
            actionText: qsTr("Try again")
            onActionTriggered: root.diagnosis.reload()
        }
        EmptyState {
            objectName: "diag-empty"
            anchors.fill: parent
            visible: !root.diagnosis.loading && !root.diagnosis.failed && root.diagnosis.count === 0
            symbol: "stethoscope"
            title: qsTr("No diagnostic data")
            text: qsTr("Root diagnostic set not loaded into corpus.")
        }
        ScrollView {
            id: scroll

            objectName: "diag-scroll"
            anchors.fill: parent
            visible: !root.diagnosis.loading && !root.diagnosis.failed && root.diagnosis.count > 0
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            Item {
                x: Math.max(16, (scroll.availableWidth - width) / 2)
                y: 16
                width: Math.min(640, scroll.availableWidth - 32)
                implicitHeight: (root.diagnosis.finished ? result.implicitHeight : quiz.implicitHeight) + 32

                DiagnosticQuiz {
                    id: quiz

                    width: parent.width
                    visible: !root.diagnosis.finished
                    diagnosis: root.diagnosis
                }
                DiagnosticResult {
                    id: result

                    width: parent.width
                    visible: root.diagnosis.finished
                    diagnosis: root.diagnosis
                }
            }
        }
        // Another question, and the result, open at the top.
        OpensAtTop {
            flickable: scroll.contentItem
            key: root.diagnosis.finished ? "result" : String(root.diagnosis.index)
        }
    }
}
