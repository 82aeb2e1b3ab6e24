import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// The worksheet's export control: "Export PDF" (a spinner while the file is
// written), disabled while nothing is loaded; once the file is written,
// "Share PDF", whose menu opens the file with the desktop's viewer or saves
// a copy where the learner chooses (SaveCopyDialog). The screen places it
// twice.
Item {
    id: root

    required property WorksheetModel sheet
    readonly property bool exported: sheet.pdfUrl.toString().length > 0
    readonly property font labelFont: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })

    implicitWidth: exported ? share.implicitWidth : exportButton.implicitWidth
    implicitHeight: 32

    QVGlassButton {
        id: exportButton

        objectName: "worksheet-export"
        anchors.fill: parent
        visible: !root.exported
        enabled: !root.sheet.exporting && root.sheet.kanjiCount > 0
        text: root.sheet.exporting ? "" : qsTr("Export PDF")
        symbol: root.sheet.exporting ? "" : "printer"
        tint: QVColor.action
        labelFont: root.labelFont
        onClicked: root.sheet.exportPdf()

        BusyIndicator {
            anchors.centerIn: parent
            width: 20
            height: 20
            visible: root.sheet.exporting
            running: visible
        }
    }
    QVGlassButton {
        id: share

        objectName: "worksheet-share"
        anchors.fill: parent
        visible: root.exported
        text: qsTr("Share PDF")
        symbol: "square.and.arrow.up"
        tint: QVColor.action
        labelFont: root.labelFont
        onClicked: menu.popup(share, 0, share.height + 4)
    }

    Menu {
        id: menu

        objectName: "worksheet-share-menu"

        QVMenuItem {
            objectName: "worksheet-open"
            text: qsTr("Open")
            onTriggered: root.sheet.openPdf()
        }
        QVMenuItem {
            objectName: "worksheet-save-copy"
            text: qsTr("Save a copy…")
            onTriggered: saveCopy.open()
        }
    }

    SaveCopyDialog {
        id: saveCopy

        sheet: root.sheet
        onFailed: failed.open()
    }

    ToolTip {
        id: failed

        objectName: "worksheet-copy-failed"
        y: root.height + 4
        timeout: 4000
        text: qsTr("Couldn't save the copy.")
    }
}
