import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The review stage's first rows: end the session, the title, the lesson
// picker and mode chips, undo, auto-play, the card menu and the counter; the
// progress bar below.
ColumnLayout {
    id: root

    required property StudyStore store
    required property StudyScreenModel screen

    signal removeRequested
    signal lessonPickerRequested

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

    // The bar gives way inside its width rather than push the session past
    // the window: the title wraps between words (never cut: it holds the
    // level) and the chips show their symbols alone, Undo first, then
    // auto-play, then "By lesson", then the mode, each only when the bar
    // cannot hold it with its label. The counter stays whole. Placed by a
    // row rather than a layout, which in Qt 6.4 may keep a width it gave
    // before a chip's width changed.
    Item {
        id: bar

        // The close button, the card menu, the counter and the gaps.
        readonly property real fixedWidth: closeButton.implicitWidth + menuButton.implicitWidth
            + counter.implicitWidth + row.spacing * (6 + (undoChip.visible ? 1 : 0) + (autoChip.visible ? 1 : 0))
        readonly property bool undoCompact: undoChip.visible && needs(title.lineWidth, 0) > width
        readonly property bool autoCompact: autoChip.visible && needs(title.longestWord, 1) > width
        readonly property bool lessonCompact: needs(title.longestWord, 2) > width
        readonly property bool modeCompact: needs(title.longestWord, 3) > width
        // What the title leaves the others as they are shown, and the
        // title's width: the rest, from its longest word to its one line.
        readonly property real othersWidth: fixedWidth + modeChip.implicitWidth + lessonChip.implicitWidth
            + (undoChip.visible ? undoChip.implicitWidth : 0) + (autoChip.visible ? autoChip.implicitWidth : 0)
        readonly property real titleWidth: Math.max(title.longestWord,
                                                    Math.min(title.lineWidth, width - othersWidth))

        // The width the bar needs with the title at `titleWidth` and the
        // first `compacted` chips, in the order they give way, showing their
        // symbols alone.
        function needs(titleWidth: real, compacted: int): real {
            const givingWay = [undoChip, autoChip, lessonChip, modeChip]
            let total = fixedWidth + titleWidth
            for (let i = 0; i < givingWay.length; ++i) {
                const chip = givingWay[i]
                if (chip.visible)
                    total += i < compacted ? chip.compactWidth : chip.fullWidth
            }
            return total
        }

        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        implicitHeight: row.implicitHeight

        Row {
            id: row

            spacing: 8

            RoundButton {
                id: closeButton

                objectName: "study-close"
                anchors.verticalCenter: parent.verticalCenter
                symbol: "xmark"
                text: qsTr("End session")
                onClicked: root.screen.closeSession()
            }
            QVWordText {
                id: title

                objectName: "studyTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: bar.titleWidth
                text: root.screen.title
                baseFont: QVType.caption
                color: QVColor.inkSubtle
            }
            SessionChip {
                id: lessonChip

                objectName: "study-session-by-lesson"
                anchors.verticalCenter: parent.verticalCenter
                compact: bar.lessonCompact
                symbol: "books.vertical"
                text: qsTr("By lesson")
                onClicked: root.lessonPickerRequested()
            }
            SessionChip {
                id: modeChip

                objectName: "modeChip"
                anchors.verticalCenter: parent.verticalCenter
                compact: bar.modeCompact
                symbol: root.store.mode === "quiz" ? "checklist" : "rectangle.on.rectangle"
                text: root.store.mode === "quiz" ? qsTr("Multiple choice") : "Flashcard"
                onClicked: root.screen.switchMode()
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, bar.width - bar.othersWidth - bar.titleWidth)
                height: 1
            }
            SessionChip {
                id: undoChip

                objectName: "study-undo"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.store.canUndo
                compact: bar.undoCompact
                symbol: "arrow.uturn.backward"
                text: qsTr("Undo")
                ink: QVColor.ochre
                fill: QVColor.alpha(QVColor.ochre, 0.12)
                line: "transparent"
                weight: Font.DemiBold
                tip: qsTr("Undo last rating (Ctrl+Z)")
                onClicked: root.screen.undo()
            }
            SessionChip {
                id: autoChip

                objectName: "study-autoplay"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.store.mode !== "quiz"
                compact: bar.autoCompact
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
                anchors.verticalCenter: parent.verticalCenter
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
                        symbol: "flag"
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
                id: counter

                objectName: "studyCounter"
                anchors.verticalCenter: parent.verticalCenter
                text: root.screen.counter
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.accent
            }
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
