import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The lesson control of the screens that play a level or one lesson: "Lesson"
// while the level is played, "Lesson <n>" with a way back to the level deck
// once a lesson is chosen. It opens the lesson picker sheet; a pick says
// which lesson (the sheet's cards are not used).
RowLayout {
    id: root

    property int lessonNo
    readonly property alias sheet: sheet

    signal lessonPicked(int lessonNo)
    signal cleared

    spacing: 4

    QVTactileButton {
        id: back

        objectName: "game-lesson-back"
        visible: root.lessonNo > 0
        implicitWidth: 24
        implicitHeight: 24
        text: qsTr("Back to level deck")
        Accessible.name: qsTr("Back to level deck")
        onClicked: root.cleared()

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
        text: root.lessonNo > 0 ? "Lesson " + root.lessonNo : qsTr("Lesson")
        textFont: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
        onClicked: sheet.open()
    }

    LessonPickerSheet {
        id: sheet

        level: AppModel.selectedLevel
        onPicked: lessonNo => root.lessonPicked(lessonNo)
    }
}
