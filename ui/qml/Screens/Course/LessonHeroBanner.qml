import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Tanviro
import Tanviro.Design

// The displayed lesson at the top of the detail pane: its place in the book,
// the level's description, its title and goal, and a ring of how far into
// the book it lies.
QVPaperCard {
    id: root

    required property CourseScreenModel screen

    objectName: "lessonHeroBanner"
    radius: QVRadius.card
    implicitHeight: content.implicitHeight + 32

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.margins: 16
        spacing: 24

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                spacing: 8

                QVCapsule {
                    objectName: "bannerCapsule"
                    text: root.screen.bannerCapsule
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.Bold
                    textColor: QVColor.accent
                    color: QVColor.alpha(QVColor.accent, 0.12)
                    verticalPadding: 3
                }
                Text {
                    text: root.screen.levelDescription
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
            }
            Text {
                objectName: "bannerTitle"
                Layout.fillWidth: true
                text: root.screen.bannerTitle
                textFormat: Text.PlainText
                font.family: QVType.japaneseSerif
                font.pixelSize: 20
                font.weight: Font.Bold
                color: QVColor.ink
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "bannerGoal"
                Layout.fillWidth: true
                text: root.screen.goalLine
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                wrapMode: Text.Wrap
            }
        }
        Item {
            objectName: "progressRing"
            readonly property real fraction: root.screen.ringFraction

            implicitWidth: 64
            implicitHeight: 64
            Accessible.role: Accessible.ProgressBar
            Accessible.name: percent.text

            Shape {
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4

                ShapePath {
                    strokeColor: QVColor.alpha(QVColor.inkSubtle, 0.16)
                    strokeWidth: 6
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap

                    PathAngleArc {
                        centerX: 32
                        centerY: 32
                        radiusX: 29
                        radiusY: 29
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
                ShapePath {
                    strokeColor: QVColor.accent
                    strokeWidth: 6
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap

                    // From the top, clockwise.
                    PathAngleArc {
                        centerX: 32
                        centerY: 32
                        radiusX: 29
                        radiusY: 29
                        startAngle: -90
                        sweepAngle: 360 * root.screen.ringFraction
                    }
                }
            }
            Column {
                anchors.centerIn: parent

                Text {
                    id: percent

                    objectName: "ringPercent"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.screen.percentText
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.Bold
                    color: QVColor.ink
                }
                Text {
                    objectName: "ringCaption"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.screen.ringCaption
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    color: QVColor.inkSubtle
                }
            }
        }
    }
}
