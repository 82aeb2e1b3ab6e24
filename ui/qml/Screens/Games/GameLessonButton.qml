import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The lesson control every game carries: "Lesson" while the game plays the
// selected level, "Lesson <n>" with a way back to the level deck once a
// lesson is chosen. It opens the lesson picker sheet; a pick reloads the
// game from that lesson (the sheet's cards are not used).
RowLayout {
    id: root

    required property GameSession game
    readonly property alias sheet: sheet

    spacing: 4

    QVTactileButton {
        id: back

        objectName: "game-lesson-back"
        visible: root.game.lessonNo > 0
        implicitWidth: 24
        implicitHeight: 24
        text: qsTr("Back to level deck")
        Accessible.name: qsTr("Back to level deck")
        onClicked: root.game.clearLesson()

        background: Item {
            QVFocusRing {
                control: back
                radius2: 12
            }
        }
        contentItem: QVIcon {
            symbol: "xmark.circle.fill"
            size: 17
            color: QVColor.inkSubtle
        }
    }
    QVLinkButton {
        objectName: "game-lesson-picker"
        // The title with a number is composed, not looked up.
        text: root.game.lessonNo > 0 ? "Lesson " + root.game.lessonNo : qsTr("Lesson")
        textFont: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
        onClicked: sheet.open()
    }

    LessonPickerSheet {
        id: sheet

        level: AppModel.selectedLevel
        onPicked: lessonNo => root.game.pickLesson(lessonNo)
    }
}
