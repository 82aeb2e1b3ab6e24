import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The last row of the card's back: the notebook toggle ("Save" / "Saved")
// and the button that opens the content report sheet for the card.
Item {
    id: root

    required property CardFaceModel face
    readonly property bool shown: true
    readonly property alias reportSheet: reportSheet

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    component CapsuleButton: QVTactileButton {
        id: button

        property string symbol
        property color tint
        property color frame

        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        returnFirst: true
        contentItem: Row {
            spacing: 4
            leftPadding: 16
            rightPadding: 16
            topPadding: 4
            bottomPadding: 4

            QVIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: button.symbol
                size: 12
                color: button.tint
            }
            Text {
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: button.tint
            }
        }
        background: Rectangle {
            radius: height / 2
            color: "transparent"
            border.width: 1
            border.color: button.frame

            QVFocusRing {
                control: button
                radius2: height / 2
            }
        }
    }

    RowLayout {
        id: row

        anchors.fill: parent
        spacing: 16

        Item {
            Layout.fillWidth: true
        }
        CapsuleButton {
            objectName: "card-save"
            visible: root.face.canSave
            text: root.face.saved ? qsTr("Saved") : qsTr("Save")
            symbol: root.face.saved ? "bookmark.fill" : "bookmark"
            tint: root.face.saved ? QVColor.ochre : QVColor.action
            frame: QVColor.alpha(tint, 0.35)
            onClicked: root.face.toggleSave()
        }
        CapsuleButton {
            objectName: "card-report"
            text: qsTr("Report issue")
            symbol: "flag"
            tint: QVColor.inkSubtle
            frame: QVColor.edge
            onClicked: reportSheet.active = true
        }
        Item {
            Layout.fillWidth: true
        }
    }

    // A new sheet for each presentation; closing it by any means ends it.
    Loader {
        id: reportSheet

        objectName: "cardReportSheet"
        active: false
        sourceComponent: ContentReportSheet {
            card: root.face.card
            onClosed: reportSheet.active = false
            Component.onCompleted: open()
        }
    }
}
