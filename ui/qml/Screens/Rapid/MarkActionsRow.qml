pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The three mark buttons under the card: "Known" and "Review" mark the shown
// card, "Skip" moves on; each shows its key. They take the focus by Tab only,
// so the review column keeps its keys after a click.
RowLayout {
    id: root

    required property RapidReviewSession session

    spacing: 10
    Accessible.description: qsTr("Flag card or skip to next")

    Repeater {
        model: [
            { name: "rapid-known", label: qsTr("Known"), symbol: "checkmark", tint: QVColor.matcha, hint: "Ctrl+1" },
            { name: "rapid-review", label: qsTr("Review"), symbol: "bookmark", tint: QVColor.ochre, hint: "Ctrl+2" },
            { name: "rapid-skip", label: qsTr("Skip"), symbol: "forward", tint: QVColor.inkSubtle, hint: "Ctrl+3" }
        ]

        QVTactileButton {
            id: button

            required property var modelData
            required property int index

            objectName: button.modelData.name
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitWidth: implicitContentWidth
            implicitHeight: implicitContentHeight
            focusPolicy: Qt.TabFocus
            text: button.modelData.label
            Accessible.description: button.modelData.hint
            onClicked: {
                if (button.index === 0)
                    root.session.markKnown()
                else if (button.index === 1)
                    root.session.markNeedsReview()
                else
                    root.session.advance()
            }

            background: Rectangle {
                radius: QVRadius.control
                color: QVColor.alpha(button.modelData.tint, 0.1)
                border.width: 1
                border.color: QVColor.alpha(button.modelData.tint, 0.35)

                QVFocusRing {
                    control: button
                }
            }
            contentItem: Item {
                implicitWidth: content.implicitWidth
                implicitHeight: content.implicitHeight + 16

                Row {
                    id: content

                    anchors.centerIn: parent
                    spacing: 6

                    QVButtonLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: button.modelData.symbol
                        text: button.modelData.label
                        color: button.modelData.tint
                        font: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: button.modelData.hint
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.badge.pixelSize
                        color: button.modelData.tint
                        opacity: 0.6
                    }
                }
            }
        }
    }
}
