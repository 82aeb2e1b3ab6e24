pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The learner's JLPT road: a hero card with the progress trail, then one
// card per level from N5 to N1, each passed or current level followed by
// its book chips. A passed or current card asks to open its lesson list.
ScrollView {
    id: root

    required property CourseScreenModel screen

    signal openLevel(string level)

    objectName: "roadmapColumn"
    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AsNeeded

    ColumnLayout {
        x: Math.max(16, (root.availableWidth - width) / 2)
        width: Math.min(640, root.availableWidth - 32)
        spacing: 24

        QVAppear {
            Layout.fillWidth: true
            Layout.topMargin: 16
            implicitHeight: hero.implicitHeight
            index: 0

            RoadmapHero {
                id: hero

                width: parent.width
                currentIndex: root.screen.currentIndex
            }
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("LEVEL MILESTONES")
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.DemiBold
            font.letterSpacing: 1.5
            color: QVColor.inkSubtle
            Accessible.role: Accessible.Heading
        }
        Repeater {
            model: root.screen.levels

            ColumnLayout {
                id: levelRow

                required property int index
                required property string modelData
                readonly property int levelState: root.screen.levelStates[index] ?? CourseScreenModel.Upcoming

                Layout.fillWidth: true
                Layout.bottomMargin: index === 4 ? 16 : 0
                spacing: 24

                QVAppear {
                    Layout.fillWidth: true
                    implicitHeight: card.implicitHeight
                    index: levelRow.index + 1

                    LevelCard {
                        id: card

                        width: parent.width
                        level: levelRow.modelData
                        desc: root.screen.levelDescriptions[levelRow.index] ?? ""
                        levelState: levelRow.levelState
                        statLine: root.screen.levelStatLines[levelRow.index] ?? ""
                        onClicked: root.openLevel(levelRow.modelData)
                    }
                }
                BookChips {
                    objectName: "roadmapBookChips-" + levelRow.modelData
                    Layout.fillWidth: true
                    Layout.topMargin: -4
                    visible: levelRow.levelState !== CourseScreenModel.Upcoming && count >= 2
                    catalog: root.screen
                    level: levelRow.modelData
                    onChosen: bookId => root.screen.chooseBook(bookId, levelRow.modelData)
                }
            }
        }
    }
}
