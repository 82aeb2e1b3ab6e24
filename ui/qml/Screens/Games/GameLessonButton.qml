import Tanviro

// The lesson control every game carries: a pick reloads the game from that
// lesson, the way back reloads the level deck.
LessonPickerButton {
    required property GameSession game

    lessonNo: game.lessonNo
    onLessonPicked: lessonNo => game.pickLesson(lessonNo)
    onCleared: game.clearLesson()
}
