import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One level of the roadmap: its badge, title, description and state line.
// A passed or learning card opens the level's lesson list; an upcoming one
// is dimmed and does nothing until the learner picks that level.
QVButton {
    id: root

    property string level
    property string desc
    property int levelState: CourseScreenModel.Upcoming
    // The statistics under the state (empty: none).
    property string statLine

    readonly property bool learning: levelState === CourseScreenModel.Learning
    readonly property bool upcoming: levelState === CourseScreenModel.Upcoming

    objectName: "levelCard-" + level
    enabled: !upcoming
    opacity: upcoming ? 0.55 : 1
    focusPolicy: upcoming ? Qt.NoFocus : Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 16
    text: qsTr("JLPT %1").arg(level)
    Accessible.role: upcoming ? Accessible.StaticText : Accessible.Button
    Accessible.name: text + ", " + desc + ", " + (learning ? qsTr("Learning")
                                                           : upcoming ? qsTr("Unlocks after picking this level")
                                                                      : qsTr("Passed"))
    Accessible.description: statLine


    background: Item {
        Rectangle {
            // The shadow, 1 px down.
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: QVRadius.card
            color: QVColor.paperShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: QVRadius.card
            color: QVColor.surface
            border.width: root.learning ? 1.5 : 1
            border.color: root.learning ? QVColor.accent : QVColor.edge
        }
        QVFocusRing {
            control: root
            radius2: QVRadius.card
        }
    }

    contentItem: RowLayout {
        id: row

        spacing: 16

        Rectangle {
            objectName: "levelBadge"
            implicitWidth: 52
            implicitHeight: 52
            radius: QVRadius.control
            color: root.learning ? QVColor.accent : QVColor.alpha(QVColor.inkSubtle, 0.15)

            Text {
                anchors.centerIn: parent
                text: root.level
                textFormat: Text.PlainText
                font.family: QVType.japaneseSerif
                font.pixelSize: 20
                font.weight: Font.Bold
                color: root.learning ? QVColor.accentInk : QVColor.inkSubtle
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                spacing: 8

                Text {
                    text: root.text
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.body.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.ink
                }
                QVCapsule {
                    objectName: "learningCapsule"
                    visible: root.learning
                    text: qsTr("Learning")
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.DemiBold
                }
            }
            Text {
                Layout.fillWidth: true
                text: root.desc
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                elide: Text.ElideRight
            }
            RowLayout {
                objectName: "stateLabel"
                visible: !root.learning
                spacing: 4

                QVIcon {
                    symbol: root.upcoming ? "lock.fill" : "checkmark.seal.fill"
                    size: 12
                    color: root.upcoming ? QVColor.alpha(QVColor.inkSubtle, 0.7) : QVColor.matcha
                }
                Text {
                    text: root.upcoming ? qsTr("Unlocks after picking this level") : qsTr("Passed")
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: root.upcoming ? QVColor.alpha(QVColor.inkSubtle, 0.7) : QVColor.matcha
                }
            }
            Text {
                objectName: "statLine"
                Layout.fillWidth: true
                visible: !root.upcoming && root.statLine.length > 0
                text: root.statLine
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                elide: Text.ElideRight
            }
        }
        QVIcon {
            objectName: "chevron"
            visible: !root.upcoming
            symbol: "chevron.right"
            size: 13
            color: QVColor.inkSubtle
        }
    }
}
