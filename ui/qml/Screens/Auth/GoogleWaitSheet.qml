import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Shown while Google sign-in waits for the learner in the web browser.
// Cancel (or Escape) ends the wait quietly.
QVSheet {
    id: root

    // True while the sign-in waits in the browser; the sheet shows meanwhile.
    required property bool waiting

    // The sheet was closed (Cancel, Escape or the end of the wait).
    signal cancelRequested

    objectName: "googleWaitSheet"
    title: qsTr("Sign in with Google")
    closeText: qsTr("Cancel")
    onWaitingChanged: waiting ? open() : close()
    onClosed: cancelRequested()

    Item {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 72
        implicitHeight: 72

        QVEnso {
            anchors.centerIn: parent
            size: 72
            period: 2
            opacity: 0.6
        }
        Text {
            anchors.centerIn: parent
            text: "G"
            font.pixelSize: QVType.headline.pixelSize
            font.weight: Font.Bold
            color: QVColor.googleBlue
        }
    }
    Text {
        objectName: "googleWaitNote"
        Layout.fillWidth: true
        text: qsTr("Finish signing in with Google in your web browser, then come back here.")
        font: QVType.body
        color: QVColor.ink
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
