import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Tanviro
import Tanviro.Design

// The transport under the card: the previous card (not on the first), play
// or pause inside the shown card's time ring, and the next card, which ends
// or wraps the run on the last. The buttons take the focus by Tab only, so
// the review column keeps its keys after a click.
RowLayout {
    id: root

    required property RapidReviewSession session

    spacing: 32

    QVTactileButton {
        id: previous

        objectName: "rapid-previous"
        enabled: root.session.index > 0
        focusPolicy: Qt.TabFocus
        text: qsTr("Previous card")
        implicitWidth: 44
        implicitHeight: 44
        onClicked: root.session.back()
        contentItem: QVIcon {
            symbol: "backward.fill"
            size: 20
            color: QVColor.ink
        }
        background: Item {
            QVFocusRing {
                control: previous
                radius2: previous.width / 2
            }
        }
    }

    QVTactileButton {
        id: play

        objectName: "rapid-play"
        focusPolicy: Qt.TabFocus
        text: root.session.playing ? qsTr("Pause") : qsTr("Continue")
        implicitWidth: 64
        implicitHeight: 64
        onClicked: root.session.togglePlaying()
        contentItem: Item {
            Shape {
                id: ring

                // The part of the card's time spent, drawn clockwise from the top.
                readonly property real fraction: root.session.timeFraction

                objectName: "rapidTimeRing"
                anchors.fill: parent

                ShapePath {
                    strokeColor: QVColor.alpha(QVColor.inkSubtle, 0.25)
                    strokeWidth: 3
                    fillColor: "transparent"

                    PathAngleArc {
                        centerX: 32
                        centerY: 32
                        radiusX: 30.5
                        radiusY: 30.5
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
                ShapePath {
                    strokeColor: ring.fraction > 0 ? QVColor.accent : "transparent"
                    strokeWidth: 3
                    capStyle: ShapePath.RoundCap
                    fillColor: "transparent"

                    PathAngleArc {
                        centerX: 32
                        centerY: 32
                        radiusX: 30.5
                        radiusY: 30.5
                        startAngle: -90
                        sweepAngle: 360 * ring.fraction
                    }
                }
            }
            RapidPlaySymbol {
                anchors.centerIn: parent
                playing: root.session.playing
            }
        }
        background: Item {
            QVFocusRing {
                control: play
                radius2: play.width / 2
            }
        }
    }

    QVTactileButton {
        id: next

        objectName: "rapid-next"
        focusPolicy: Qt.TabFocus
        text: qsTr("Next card")
        implicitWidth: 44
        implicitHeight: 44
        onClicked: root.session.advance()
        contentItem: QVIcon {
            symbol: "forward.fill"
            size: 20
            color: QVColor.ink
        }
        background: Item {
            QVFocusRing {
                control: next
                radius2: next.width / 2
            }
        }
    }
}
