import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The sign-in gate: the sign-in screen while nobody is signed in, else the
// sidebar and the detail column; the verification sheet over either. Above
// both, the notices about the learner's files: the vault that cannot be
// opened or only read, writes that fail, files set aside at this start.
Item {
    id: root

    readonly property WindowNavigator navigator: WindowNavigator {
        model: AppModel
    }

    readonly property alias verificationSheet: verification
    // This window's study session; it outlives the section's page.
    readonly property StudySessionHost studyHost: StudySessionHost {}
    // This window's exam; one under way outlives the section's page.
    readonly property ExamSessionHost examHost: ExamSessionHost {}

    objectName: "rootView"

    QVCanvasBackground {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FileNotice {
            objectName: "vaultNotice"
            text: AppModel.vaultNotice
            dismissable: false
            tint: QVColor.sakura
            Layout.fillWidth: true
        }
        FileNotice {
            objectName: "saveProblemNotice"
            text: AppModel.saveProblem
            Layout.fillWidth: true
            onDismissed: AppModel.dismissSaveProblem()
        }
        FileNotice {
            objectName: "damagedFilesNotice"
            text: AppModel.damagedFilesNotice
            Layout.fillWidth: true
            onDismissed: AppModel.dismissDamagedFilesNotice()
        }
        Loader {
            id: gate

            sourceComponent: AppModel.isLoggedIn ? working : signIn
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    Component {
        id: signIn

        AuthPage {}
    }

    Component {
        id: working

        // The learner drags the sidebar's edge between 210 and 270 px; the
        // width is not kept, each window opens it at 235.
        SplitView {
            objectName: "workingSplit"
            orientation: Qt.Horizontal
            handle: SidebarDivider {}

            SidebarColumn {
                objectName: "sidebarColumn"
                navigator: root.navigator
                SplitView.minimumWidth: 210
                SplitView.preferredWidth: 235
                SplitView.maximumWidth: 270
            }
            DetailColumn {
                navigator: root.navigator
                studyHost: root.studyHost
                examHost: root.examHost
                SplitView.fillWidth: true
            }
        }
    }

    EmailVerificationSheet {
        id: verification

        readonly property bool pending: AppModel.pendingVerificationEmail.length > 0

        parent: Overlay.overlay
        onPendingChanged: pending ? open() : close()
        Component.onCompleted: {
            if (pending)
                open()
        }
        // Closed by any means: the pending e-mail is dropped.
        onClosed: AppModel.pendingVerificationEmail = ""
    }
}
