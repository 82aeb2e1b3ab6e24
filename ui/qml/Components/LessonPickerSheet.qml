pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The sheet through which a screen turns one lesson of the learner's course
// into a deck: the lessons of the book chosen for `level`, the collocation
// and word-pair toggle, and `picked(lessonNo, deck)` with a non-empty deck
// before it closes. "Close" and Escape close it; a pick still running then
// reports nothing. Each opening starts afresh and fetches the list once.
QVSheet {
    id: root

    property string level
    readonly property alias picker: picker

    // The row picked last, and whether it was reached by keys: the focus
    // goes back to it when the alert of its lesson closes.
    property Item pickedRow: null
    property bool pickedByKeys: false

    signal picked(int lessonNo, cardDeck deck)

    objectName: "lessonPickerSheet"
    parent: Overlay.overlay
    title: picker.title
    width: Math.min(560, (parent ? parent.width : 600) - 80)
    height: (parent ? parent.height : 700) - 80
    onAboutToShow: picker.open()
    onClosed: picker.close()

    LessonPickerModel {
        id: picker

        model: AppModel
        level: root.level
        onPicked: (lessonNo, deck) => root.picked(lessonNo, deck)
        onDismissed: root.close()
        onFailedChanged: {
            if (failed)
                alert.open()
        }
    }

    // The lessons and the spinner take turns in one place by showing and
    // hiding items of their own, never items of the sheet's layout: taking
    // the switch's row back after a load, the layout could first lay it out
    // at its narrowest, where the wrapping label grew as tall as the sheet,
    // and keep that height, leaving the lessons no room.
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        ColumnLayout {
            objectName: "pickerLoading"
            anchors.centerIn: parent
            visible: picker.loading
            spacing: 8

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: picker.loading
            }
            Text {
                text: qsTr("Loading lesson list…")
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        ColumnLayout {
            objectName: "pickerLessons"
            anchors.fill: parent
            visible: !picker.loading
            spacing: 24

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                QVIcon {
                    symbol: "link"
                    size: 14
                    color: QVColor.inkSubtle
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Include collocations & word pairs")
                    font: QVType.caption
                    color: QVColor.ink
                    wrapMode: Text.Wrap
                }
                Switch {
                    objectName: "pickerPairs"
                    checked: picker.withPairs
                    palette.dark: QVColor.accent
                    Accessible.name: qsTr("Include collocations & word pairs")
                    Accessible.description: qsTr("Add ghost cards for lesson collocations & word pairs")
                    onToggled: picker.withPairs = checked
                }
            }
            ListView {
                id: list

                objectName: "pickerList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: picker
                boundsBehavior: Flickable.StopAtBounds

                delegate: LessonPickerRow {
                    id: row

                    width: ListView.view.width
                    busy: picker.picking === lessonNo
                    enabled: picker.picking === 0
                    onClicked: {
                        root.pickedRow = row
                        root.pickedByKeys = row.visualFocus
                        picker.pick(lessonNo)
                    }
                }
                ScrollBar.vertical: ScrollBar {}
            }
        }
    }

    ConfirmAlert {
        id: alert

        objectName: "pickerAlert"
        parent: Overlay.overlay
        title: qsTr("Couldn't load the lesson")
        message: qsTr("Check your connection and try again.")
        confirmText: qsTr("Try again")
        confirmTint: QVColor.accent
        cancelText: qsTr("Close")
        onConfirmed: picker.retry()
        onCancelled: {
            picker.dismissAlert()
            const row = root.pickedRow
            if (!row)
                return
            // Given anew, so that it comes with the ring when keys picked it.
            if (row.activeFocus)
                row.focus = false
            row.forceActiveFocus(root.pickedByKeys ? Qt.TabFocusReason : Qt.MouseFocusReason)
        }
    }
}
