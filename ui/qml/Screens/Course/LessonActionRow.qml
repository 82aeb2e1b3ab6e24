import QtQuick
import Tanviro.Design

// The lesson's two links: study its deck ("Continue lesson N") and play it
// ("Listen & study the whole lesson"), side by side where the pane holds
// both, else one under the other.
Flow {
    id: root

    required property int lessonNo

    signal studyRequested
    signal playerRequested

    spacing: 8

    component ActionLink: QVTactileButton {
        id: link

        property string symbol
        property color ink
        property color fill
        property bool outlined: false

        implicitWidth: linkRow.implicitWidth + 32
        implicitHeight: linkRow.implicitHeight + 16

        background: Rectangle {
            radius: 8
            color: link.fill
            border.width: link.outlined ? 1 : 0
            border.color: QVColor.edge

            QVFocusRing {
                control: link
                radius2: 8
            }
        }
        contentItem: Item {
            Row {
                id: linkRow

                anchors.centerIn: parent
                spacing: 6

                QVIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: link.symbol
                    size: 13
                    color: link.ink
                }
                Text {
                    text: link.text
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: link.ink
                }
            }
        }
    }

    ActionLink {
        objectName: "lesson-study-" + root.lessonNo
        symbol: "play.fill"
        text: qsTr("Continue lesson %1").arg(root.lessonNo)
        ink: QVColor.accentInk
        fill: QVColor.accent
        onClicked: root.studyRequested()
    }
    ActionLink {
        objectName: "lesson-focus-" + root.lessonNo
        symbol: "speaker.wave.3"
        text: qsTr("Listen & study the whole lesson")
        ink: QVColor.ink
        fill: QVColor.surface
        outlined: true
        onClicked: root.playerRequested()
    }
}
