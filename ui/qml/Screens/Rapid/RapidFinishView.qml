import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The end of a run without loop: the finish stamp, how many cards the run
// held, how many were marked (only when some were), a note, and "Swipe
// again", which runs the same deck from its first card, playing.
Item {
    id: root

    required property RapidReviewSession session

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(520, root.width - 48)
        spacing: 32

        Rectangle {
            objectName: "rapidFinishStamp"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: stamp.implicitWidth + 32
            implicitHeight: stamp.implicitHeight + 32
            rotation: -4
            radius: 8
            color: "transparent"
            border.width: 3
            border.color: QVColor.accent

            Text {
                id: stamp

                anchors.centerIn: parent
                text: "完走"
                font: QVType.rapidStamp
                color: QVColor.accent
            }
        }
        Text {
            objectName: "rapidFinishCount"
            Layout.fillWidth: true
            text: qsTr("Swiped through all %1").arg(Counts.cards(root.session.count))
            textFormat: Text.PlainText
            font: QVType.title
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        QVButtonLabel {
            objectName: "rapidFinishMarked"
            Layout.alignment: Qt.AlignHCenter
            visible: root.session.marked > 0
            symbol: "bookmark.fill"
            text: qsTr("%1 queued for review").arg(Counts.cards(root.session.marked))
            color: QVColor.gold
            font: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Continuous listening + viewing builds recognition reflexes — deep review stays in Study.")
            font: QVType.caption
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        QVPrimaryButton {
            objectName: "rapid-swipe-again"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Swipe again")
            onClicked: root.session.swipeAgain()
        }
    }
}
