pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The run's options at the foot of the review column: the pace chips (the
// chip of the stored pace is selected; a pace equal to none selects none),
// the loop toggle, the auto-reveal switch and the mute button. The controls
// take the focus by Tab only, so the review column keeps its keys after a
// click.
ColumnLayout {
    id: root

    required property RapidReviewSession session
    // The height of a pace chip: the label and the loop toggle stand
    // centred on the chips' first line, however many lines they take.
    readonly property real chipHeight: Math.ceil(paceFont.height) + 8

    spacing: 8

    FontMetrics {
        id: paceFont

        font.pixelSize: QVType.caption.pixelSize
        font.weight: Font.DemiBold
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        spacing: 8

        Text {
            Layout.alignment: Qt.AlignTop
            Layout.preferredHeight: root.chipHeight
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Pace")
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.inkSubtle
        }
        // A narrow column takes the chips on more lines, never past its edge.
        Flow {
            objectName: "rapidPaceChips"
            Layout.fillWidth: true
            spacing: 6

            Repeater {
                model: root.session.paces

                QVTactileButton {
                    id: chip

                    required property real modelData
                    readonly property bool selected: root.session.interval === chip.modelData

                    objectName: "rapid-pace-" + chip.text
                    focusPolicy: Qt.TabFocus
                    text: root.session.speedLabel(chip.modelData)
                    implicitWidth: paceText.implicitWidth + 24
                    implicitHeight: root.chipHeight
                    Accessible.checkable: true
                    Accessible.checked: chip.selected
                    onClicked: root.session.choosePace(chip.modelData)
                    contentItem: Text {
                        id: paceText

                        text: chip.text
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: chip.selected ? QVColor.white : QVColor.ink
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: chip.selected ? QVColor.accent : QVColor.alpha(QVColor.inkSubtle, 0.18)

                        QVFocusRing {
                            control: chip
                            radius2: height / 2
                        }
                    }
                }
            }
        }
        QVTactileButton {
            id: loop

            objectName: "rapid-loop"
            Layout.alignment: Qt.AlignTop
            focusPolicy: Qt.TabFocus
            text: qsTr("Restart deck")
            implicitWidth: 36
            implicitHeight: root.chipHeight
            Accessible.checkable: true
            Accessible.checked: root.session.loop
            onClicked: root.session.loop = !root.session.loop
            contentItem: QVIcon {
                symbol: "repeat"
                size: 17
                color: root.session.loop ? QVColor.accent : QVColor.inkSubtle
            }
            background: Item {
                QVFocusRing {
                    control: loop
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        spacing: 16

        Switch {
            id: autoFlip

            objectName: "rapid-autoflip"
            focusPolicy: Qt.TabFocus
            checked: root.session.autoFlip
            palette.dark: QVColor.accent
            text: qsTr("Auto-reveal meaning")
            Accessible.name: text
            onToggled: root.session.autoFlip = checked
            contentItem: Item {
                implicitWidth: flipLabel.implicitWidth + autoFlip.indicator.width + autoFlip.spacing
                implicitHeight: flipLabel.implicitHeight

                QVButtonLabel {
                    id: flipLabel

                    x: autoFlip.indicator.width + autoFlip.spacing
                    width: implicitWidth
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "rectangle.portrait.rotate"
                    text: autoFlip.text
                    color: QVColor.ink
                    font: QVType.caption
                }
            }

            QVFocusRing {
                control: autoFlip
            }
        }
        Item {
            Layout.fillWidth: true
        }
        QVTactileButton {
            id: mute

            objectName: "rapid-mute"
            focusPolicy: Qt.TabFocus
            text: root.session.muted ? qsTr("Unmute") : qsTr("Mute")
            implicitWidth: muteLabel.implicitWidth + 8
            implicitHeight: muteLabel.implicitHeight + 12
            onClicked: root.session.toggleMute()
            contentItem: QVButtonLabel {
                id: muteLabel

                symbol: root.session.muted ? "speaker.slash" : "speaker.wave.2"
                text: mute.text
                color: root.session.muted ? QVColor.inkSubtle : QVColor.ink
                font: QVType.caption
            }
            background: Item {
                QVFocusRing {
                    control: mute
                }
            }
        }
    }
}
