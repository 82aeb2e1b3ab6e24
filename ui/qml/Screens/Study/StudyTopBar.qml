import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The review stage's first rows: end the session, the title, the mode chip,
// undo, auto-play, the card menu and the counter; the progress bar below.
ColumnLayout {
    id: root

    required property StudyStore store
    required property StudyScreenModel screen

    signal removeRequested

    spacing: 8

    component RoundButton: QVTactileButton {
        id: round

        property string symbol

        implicitWidth: 30
        implicitHeight: 30
        background: Rectangle {
            radius: 15
            color: QVColor.glass
            border.width: 1
            border.color: QVColor.edge

            QVFocusRing {
                control: round
                radius2: 15
            }
        }
        contentItem: Item {
            QVIcon {
                anchors.centerIn: parent
                symbol: round.symbol
                size: 13
                color: QVColor.inkSubtle
            }
        }
    }

    component Chip: QVTactileButton {
        id: chip

        property string symbol
        property color ink: QVColor.inkSubtle
        property color fill: QVColor.surface
        property color line: QVColor.edge
        property int weight: Font.Medium

        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: chipRow.implicitHeight + 8
        background: Rectangle {
            radius: height / 2
            color: chip.fill
            border.width: chip.line.a > 0 ? 1 : 0
            border.color: chip.line

            QVFocusRing {
                control: chip
                radius2: parent.radius
            }
        }
        contentItem: Item {
            RowLayout {
                id: chipRow

                anchors.centerIn: parent
                spacing: 4

                QVIcon {
                    symbol: chip.symbol
                    size: 11
                    color: chip.ink
                }
                Text {
                    text: chip.text
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: chip.weight
                    color: chip.ink
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        spacing: 8

        RoundButton {
            objectName: "study-close"
            symbol: "xmark"
            text: qsTr("End session")
            onClicked: root.screen.closeSession()
        }
        Text {
            objectName: "studyTitle"
            text: root.screen.title
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.inkSubtle
            maximumLineCount: 1
        }
        Chip {
            objectName: "modeChip"
            symbol: root.store.mode === "quiz" ? "checklist" : "rectangle.on.rectangle"
            text: root.store.mode === "quiz" ? qsTr("Multiple choice") : "Flashcard"
            onClicked: root.screen.switchMode()
        }
        Item {
            Layout.fillWidth: true
        }
        Chip {
            objectName: "study-undo"
            visible: root.store.canUndo
            symbol: "arrow.uturn.backward"
            text: qsTr("Undo")
            ink: QVColor.ochre
            fill: QVColor.alpha(QVColor.ochre, 0.12)
            line: "transparent"
            weight: Font.DemiBold
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Undo last rating (Ctrl+Z)")
            onClicked: root.screen.undo()
        }
        Chip {
            objectName: "study-autoplay"
            visible: root.store.mode !== "quiz"
            symbol: root.screen.autoPlay ? "pause.fill" : "play.circle"
            text: root.screen.autoPlay ? qsTr("Stop") : qsTr("Automatic")
            ink: root.screen.autoPlay ? QVColor.accent : QVColor.inkSubtle
            fill: "transparent"
            line: "transparent"
            weight: Font.DemiBold
            onClicked: root.screen.toggleAuto()
        }
        RoundButton {
            id: menuButton

            objectName: "study-card-menu"
            symbol: "ellipsis"
            text: qsTr("Card options")
            onClicked: cardMenu.open()

            Menu {
                id: cardMenu

                objectName: "cardMenu"
                y: menuButton.height + 4

                QVMenuItem {
                    objectName: "reportCard"
                    visible: root.store.currentItemKey.length > 0
                    height: visible ? implicitHeight : 0
                    text: qsTr("Report card content…")
                    onTriggered: root.screen.reportCurrentCard()
                }
                MenuSeparator {
                    visible: root.store.currentItemKey.length > 0
                    height: visible ? implicitHeight : 0
                }
                QVMenuItem {
                    objectName: "removeCard"
                    text: qsTr("Remove this card from the queue")
                    palette.windowText: QVColor.sakura
                    onTriggered: {
                        if (root.store.currentItemKey.length > 0)
                            root.removeRequested()
                    }
                }
            }
        }
        Text {
            objectName: "studyCounter"
            text: root.screen.counter
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.accent
        }
    }

    // The progress bar: cards done of the session's total.
    Rectangle {
        objectName: "studyProgress"
        readonly property real total: root.store.doneCount + root.store.remaining
        readonly property real fraction: total > 0 ? root.store.doneCount / total : 0

        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        implicitHeight: 4
        radius: 2
        color: QVColor.alpha(QVColor.accent, 0.15)

        Rectangle {
            width: parent.width * parent.fraction
            height: parent.height
            radius: 2
            color: QVColor.accent

            Behavior on width {
                enabled: !QVMotion.reduceMotion
                NumberAnimation {
                    duration: QVMotion.gentleDuration
                    easing: QVMotion.gentle
                }
            }
        }
    }
}
