pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro
import Tanviro.Design

// The head of the exam column: the title with "Submit" while an exam is
// taken, the search over the level's question types, and the grading mode
// and question count, written straight into the exam in every phase.
ColumnLayout {
    id: root

    required property ExamScreenModel screen
    readonly property ExamStore store: screen.store
    readonly property var counts: [10, 15, 20, 30]

    spacing: 4

    RowLayout {
        Layout.fillWidth: true

        Text {
            Layout.fillWidth: true
            text: qsTr("JLPT exams")
            font.pixelSize: QVType.body.pixelSize
            font.weight: Font.Bold
            color: QVColor.ink
        }
        QVTactileButton {
            id: submit

            objectName: "examSidebarSubmit"
            visible: root.screen.phase === ExamScreenModel.Taking
            text: qsTr("Submit")
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            onClicked: root.screen.showSubmitConfirm = true
            contentItem: QVButtonLabel {
                text: submit.text
                symbol: "checkmark.circle.fill"
                color: QVColor.accentInk
                font: Qt.font({ pixelSize: QVType.micro.pixelSize, weight: Font.Bold })
            }
            background: Rectangle {
                radius: height / 2
                color: QVColor.accent

                QVFocusRing {
                    control: submit
                    radius2: parent.radius
                }
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: search.implicitHeight + 12
        radius: 8
        color: QVColor.surface
        border.width: 1
        border.color: QVColor.edge

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 4

            QVIcon {
                symbol: "magnifyingglass"
                size: 12
                color: QVColor.inkSubtle
            }
            T.TextField {
                id: search

                objectName: "examSearchField"
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                implicitHeight: 20
                verticalAlignment: TextInput.AlignVCenter
                font: QVType.caption
                color: QVColor.ink
                selectionColor: QVColor.alpha(QVColor.accent, 0.35)
                selectedTextColor: QVColor.ink
                selectByMouse: true
                placeholderText: qsTr("Search exams…")
                placeholderTextColor: QVColor.alpha(QVColor.inkSubtle, 0.8)
                Accessible.name: placeholderText
                text: root.screen.examSearch
                onTextEdited: root.screen.examSearch = text
                // The field keeps its keys: typing "f" flags nothing and
                // Ctrl+arrows move in the text, not between questions.
                Keys.onShortcutOverride: event => {
                    const mods = event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)
                    event.accepted = event.key !== Qt.Key_Escape && (mods === 0
                        || (mods === Qt.ControlModifier && (event.key === Qt.Key_Left || event.key === Qt.Key_Right)))
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: search.text.length === 0
                    text: search.placeholderText
                    textFormat: Text.PlainText
                    font: search.font
                    color: search.placeholderTextColor
                    elide: Text.ElideRight
                }
            }
            QVTactileButton {
                id: clear

                objectName: "examSearchClear"
                visible: root.screen.examSearch.length > 0
                text: qsTr("Clear search")
                implicitWidth: 16
                implicitHeight: 16
                onClicked: root.screen.examSearch = ""
                contentItem: QVIcon {
                    symbol: "xmark.circle.fill"
                    size: 11
                    color: QVColor.inkSubtle
                }
                background: QVFocusRing {
                    control: clear
                    radius2: 8
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 2
        spacing: 6

        SegmentedControl {
            objectName: "examSidebarMode"
            Layout.fillWidth: true
            model: [qsTr("Instant grading"), qsTr("Real exam")]
            currentIndex: root.store.mode === "exam" ? 1 : 0
            onActivated: index => root.store.mode = index === 1 ? "exam" : "practice"
        }
        ComboBox {
            objectName: "examSidebarCount"
            Layout.preferredWidth: 72
            model: root.counts.map(n => qsTr("%1c").arg(n))
            currentIndex: root.counts.indexOf(root.store.questionCount)
            onActivated: index => root.store.questionCount = root.counts[index]
        }
    }
}
