import Tanviro

// The writing list's lesson control: a pick lists that lesson's kanji, the
// way back the level's.
LessonPickerButton {
    required property WriterModel writer

    lessonNo: writer.lessonNo
    onLessonPicked: lessonNo => writer.pickLesson(lessonNo)
    onCleared: writer.clearLesson()
}
