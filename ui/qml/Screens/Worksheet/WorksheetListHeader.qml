import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// What the worksheet's list column holds under its title: how many kanji the
// filter keeps, the lesson row ("By lesson" or "Lesson n" with a way back to
// the level, and the export control) and the filter field.
ColumnLayout {
    id: root

    required property WorksheetModel sheet

    signal lessonPickerWanted

    spacing: 4

    Text {
        objectName: "worksheetListSubtitle"
        Layout.fillWidth: true
        text: qsTr("%1 kanji · 5 per page · A4 grid").arg(root.sheet.filteredCount)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: QVType.micro
        color: QVColor.inkSubtle
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 2
        spacing: 6

        QVGlassButton {
            objectName: "worksheet-lesson"
            implicitHeight: 32
            // The title with a number is composed, not looked up.
            text: root.sheet.lessonNo > 0 ? "Lesson " + root.sheet.lessonNo : qsTr("By lesson")
            labelFont: Qt.font({ pixelSize: QVType.micro.pixelSize, weight: Font.DemiBold })
            onClicked: root.lessonPickerWanted()
        }
        LessonIconButton {
            objectName: "worksheet-lesson-clear"
            visible: root.sheet.lessonNo > 0
            frame: 24
            symbol: "xmark.circle.fill"
            tint: QVColor.inkSubtle
            text: qsTr("Back to level")
            onClicked: root.sheet.clearLesson()
        }
        Item {
            Layout.fillWidth: true
        }
        ExportControl {
            sheet: root.sheet
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 2
        implicitHeight: filterRow.implicitHeight + 12
        radius: 8
        color: QVColor.surface
        border.width: 1
        border.color: QVColor.edge

        RowLayout {
            id: filterRow

            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 4

            QVIcon {
                symbol: "magnifyingglass"
                size: 12
                color: QVColor.inkSubtle
            }
            TextInput {
                id: filter

                objectName: "worksheet-filter"
                Layout.fillWidth: true
                text: root.sheet.searchQuery
                font: QVType.caption
                color: QVColor.ink
                clip: true
                selectByMouse: true
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("Filter kanji, readings in the sheet…")
                onTextEdited: root.sheet.searchQuery = text

                Text {
                    anchors.fill: parent
                    visible: filter.text.length === 0 && filter.preeditText.length === 0
                    text: qsTr("Filter kanji, readings in the sheet…")
                    elide: Text.ElideRight
                    font: QVType.caption
                    color: QVColor.alpha(QVColor.inkSubtle, 0.8)
                }
            }
            LessonIconButton {
                objectName: "worksheet-filter-clear"
                visible: root.sheet.searchQuery.length > 0
                frame: 18
                symbolSize: 11
                symbol: "xmark.circle.fill"
                tint: QVColor.inkSubtle
                text: qsTr("Clear filter")
                onClicked: root.sheet.searchQuery = ""
            }
        }
    }
}
