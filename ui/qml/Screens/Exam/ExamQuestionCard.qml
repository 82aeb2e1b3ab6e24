import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The question on screen, on a paper card: its number, the level and type
// badges and the flag chip; the instruction and context lines when they add
// something; then the question. Every text from the service is plain text.
QVPaperCard {
    id: root

    required property ExamScreenModel screen
    readonly property ExamStore store: screen.store

    objectName: "examQuestionCard"
    radius: 10
    implicitHeight: column.implicitHeight + 48

    component Badge: Rectangle {
        id: badge

        property string text
        property color ink: QVColor.accent
        property bool bold: true
        // The widest the badge may be: a longer text wraps between words.
        property real widest: Infinity

        implicitWidth: label.width + 12
        implicitHeight: label.height + 4
        radius: Math.min(height / 2, 10)

        // The text's width on one line, measured apart: a width bound to the
        // label's own implicit width lays the label out inside its binding.
        TextMetrics {
            id: oneLine

            font: label.font
            text: badge.text
        }
        Text {
            id: label

            anchors.centerIn: parent
            width: Math.min(Math.ceil(oneLine.advanceWidth), badge.widest - 12)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: badge.text
            textFormat: Text.PlainText
            font.pixelSize: QVType.micro.pixelSize
            font.weight: badge.bold ? Font.Bold : QVType.micro.weight
            color: badge.ink
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 24
        spacing: 8

        RowLayout {
            id: header

            // The flag chip shows its symbol alone, naming itself in its
            // tooltip, where the line holds not the badges beside its label.
            readonly property bool compactFlag: width < badges.implicitWidth + spacing + flagChip.fullWidth

            Layout.fillWidth: true
            Layout.bottomMargin: 4
            spacing: 4

            // The number and the level, then the type badge, which goes on a
            // line of its own under them where the card holds not all three
            // beside the flag chip; the first line stands centred on the chip.
            FlowLayout {
                id: badges

                objectName: "examQuestionBadges"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: Math.max(0, (flagChip.implicitHeight - numberRow.implicitHeight) / 2)
                spacing: 4

                RowLayout {
                    id: numberRow

                    spacing: 4

                    Text {
                        text: qsTr("QUESTION %1 / %2").arg(root.store.currentIndex + 1).arg(root.store.questionTotal)
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.micro.pixelSize
                        font.weight: Font.Bold
                        color: QVColor.accent
                    }
                    Text {
                        text: "•"
                        font: QVType.micro
                        color: QVColor.inkSubtle
                    }
                    Badge {
                        objectName: "examLevelBadge"
                        text: "JLPT " + root.store.level
                        color: QVColor.alpha(QVColor.accent, 0.12)
                    }
                }
                Badge {
                    objectName: "examTypeBadge"
                    widest: badges.width > 0 ? badges.width : Infinity
                    visible: text.length > 0
                    text: root.screen.taskLabel
                    ink: QVColor.inkSubtle
                    bold: false
                    color: QVColor.canvas
                }
            }
            QVTactileButton {
                id: flagChip

                objectName: "examFlagChip"
                readonly property color ink: root.screen.currentFlagged ? QVColor.ochre : QVColor.inkSubtle

                // Its width with its label, read apart from what it shows now.
                readonly property real fullWidth: Math.ceil(flagFont.advanceWidth(text)) + flagFont.font.pixelSize + 2
                                                  + 6 + 16

                Layout.alignment: Qt.AlignTop
                text: qsTr("Flag for review (F)")
                implicitWidth: contentItem.implicitWidth + 16
                implicitHeight: Math.ceil(flagFont.height) + 8
                ToolTip.visible: header.compactFlag && (hovered || visualFocus)
                ToolTip.text: text
                background: Rectangle {
                    radius: 6
                    color: QVColor.canvas
                    border.width: 1
                    border.color: QVColor.edge

                    QVFocusRing {
                        control: flagChip
                        radius2: 6
                    }
                }
                contentItem: QVButtonLabel {
                    symbol: root.screen.currentFlagged ? "flag.fill" : "flag"
                    text: header.compactFlag ? "" : flagChip.text
                    color: flagChip.ink
                    font: flagFont.font
                }
                onClicked: root.store.toggleFlag()

                FontMetrics {
                    id: flagFont

                    font.pixelSize: QVType.micro.pixelSize
                    font.weight: Font.Medium
                }
            }
        }
        Text {
            objectName: "examQuestionTitle"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.screen.titleLine
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "examQuestionContext"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.screen.contextLine
            textFormat: Text.PlainText
            font: QVType.context
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "examQuestionText"
            Layout.fillWidth: true
            text: root.screen.questionText
            textFormat: Text.PlainText
            font: QVType.question
            color: QVColor.ink
            wrapMode: Text.Wrap
        }
    }
}
