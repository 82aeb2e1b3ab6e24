import QtQuick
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

        implicitWidth: label.implicitWidth + 12
        implicitHeight: label.implicitHeight + 4
        radius: height / 2

        // Cut short with an ellipsis where the row gives it less room.
        Text {
            id: label

            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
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
            Layout.fillWidth: true
            Layout.bottomMargin: 4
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
            // The one part of the row that gives way in a narrow card.
            Badge {
                objectName: "examTypeBadge"
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                Layout.minimumWidth: Math.min(implicitWidth, 40)
                visible: text.length > 0
                text: root.screen.taskLabel
                ink: QVColor.inkSubtle
                bold: false
                color: QVColor.canvas
            }
            Item {
                Layout.fillWidth: true
            }
            QVTactileButton {
                id: flagChip

                objectName: "examFlagChip"
                readonly property color ink: root.screen.currentFlagged ? QVColor.ochre : QVColor.inkSubtle

                text: qsTr("Flag for review (F)")
                implicitWidth: contentItem.implicitWidth + 16
                implicitHeight: contentItem.implicitHeight + 8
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
                    text: flagChip.text
                    color: flagChip.ink
                    font: Qt.font({ pixelSize: QVType.micro.pixelSize, weight: Font.Medium })
                }
                onClicked: root.store.toggleFlag()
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
