pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The palette at the head of the question column: the position and the
// counts, then one cell per question (accent when on screen, coloured by its
// state, an ochre dot when flagged); a click jumps to the question.
QVPaperCard {
    id: root

    required property ExamScreenModel screen
    readonly property ExamStore store: screen.store

    component Counts: Flow {
        id: counts

        property var entries: []

        spacing: 16

        Repeater {
            model: counts.entries

            PaletteLegend {
                required property var modelData

                paint: modelData.paint
                border: modelData.border
                text: modelData.text
            }
        }
    }

    objectName: "examInlinePalette"
    radius: 10
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            id: head

            readonly property bool roomy: width >= title.implicitWidth + badge.implicitWidth + countsBeside.implicitWidth + 32

            Layout.fillWidth: true
            spacing: 8

            Text {
                id: title

                text: qsTr("Question palette")
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.Bold
                color: QVColor.ink
            }
            Rectangle {
                id: badge

                implicitWidth: position.implicitWidth + 12
                implicitHeight: position.implicitHeight + 4
                radius: height / 2
                color: QVColor.alpha(QVColor.accent, 0.12)

                Text {
                    id: position

                    objectName: "examPalettePosition"
                    anchors.centerIn: parent
                    text: (root.store.currentIndex + 1) + " / " + root.store.questionTotal
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.Bold
                    color: QVColor.accent
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Counts {
                id: countsBeside

                visible: head.roomy
                entries: root.screen.inlineCounts
            }
        }
        // Under the title when the card is too narrow for one line.
        Counts {
            Layout.fillWidth: true
            visible: !head.roomy
            entries: root.screen.inlineCounts
        }
        // As many columns of at least 34 px as the width holds, shared out
        // evenly, however few questions fill them.
        GridLayout {
            id: grid

            // The card's inner width, not the grid's own: that follows its cells.
            // Whole pixels, as the layout places cells on them: a fraction
            // rounded up in every column would push the row past the edge.
            readonly property real room: root.width - 32
            readonly property int cellWidth: Math.floor((room - columnSpacing * (columns - 1)) / columns)

            Layout.fillWidth: true
            columns: Math.max(1, Math.floor((room + columnSpacing) / (34 + columnSpacing)))
            columnSpacing: 6
            rowSpacing: 6

            Repeater {
                model: root.screen.palette

                QVTactileButton {
                    id: cell

                    required property int index
                    required property int number
                    required property int cellState
                    required property bool flagged
                    required property bool current
                    readonly property var look: root.screen.inlineCellLook(cellState, current)

                    objectName: "exam-cell-" + index
                    Layout.preferredWidth: grid.cellWidth
                    implicitHeight: 28
                    text: String(number)
                    scale: 1
                    background: Rectangle {
                        radius: 6
                        color: QVColor.alpha(QVColor[cell.look.fill.token], cell.look.fill.alpha)
                        border.width: cell.look.borderWidth
                        border.color: QVColor[cell.look.border.token]

                        Rectangle {
                            visible: cell.flagged
                            x: parent.width - width + 2
                            y: -2
                            width: 7
                            height: 7
                            radius: 3.5
                            color: QVColor.ochre
                        }
                        QVFocusRing {
                            control: cell
                            radius2: 6
                        }
                    }
                    contentItem: Text {
                        text: cell.text
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.micro.pixelSize
                        font.weight: cell.look.bold ? Font.Bold : Font.DemiBold
                        color: QVColor[cell.look.text.token]
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: root.store.goTo(index)
                }
            }
        }
    }
}
