import QtQuick
import Tanviro

// The lesson column's search, bound to the screen's lesson search.
SearchField {
    id: root

    required property CourseScreenModel screen

    fieldName: "lessonSearchField"
    clearName: "lessonSearchClear"
    placeholderText: qsTr("Search lessons, grammar…")
    text: root.screen.lessonSearch
    onEdited: text => root.screen.lessonSearch = text
}
