import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One passive card: the header with its kind, level, Listen and Close, the
// picture, the word with its reading, the meaning with its Sino-Vietnamese
// reading, the example and the mnemonic, then the meaning quiz or the rating
// bar, and the snooze button. Made anew for every card, so no pick carries
// over; every outcome goes to the controller, which decides what it does.
Rectangle {
    id: root

    required property PassivePanelController controller
    readonly property var card: controller.card
    // The position of the picked quiz choice; -1 before the first pick.
    property int picked: -1
    // The first item of the card's speech, which lights the word lines.
    readonly property string spokenWord: (card.reading || card.expression || "").replace(/\u30FB/g, " ")

    function kindLabel(kind: string): string {
        return kind === "kanji" ? qsTr("Kanji") : kind === "grammar" ? qsTr("Grammar") : qsTr("Vocabulary")
    }
    function pick(index: int, choice: string) {
        if (root.picked >= 0)
            return
        root.picked = index
        root.controller.answerQuiz(root.controller.isRightChoice(choice))
    }
    function choiceColor(index: int, choice: string): color {
        if (root.picked < 0)
            return QVColor.action
        if (root.controller.isRightChoice(choice))
            return QVColor.matcha
        return index === root.picked ? QVColor.sakura : QVColor.action
    }

    color: QVColor.surface
    border.color: QVColor.edge
    border.width: 1
    radius: QVRadius.modal

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        PassiveCardHeader {
            Layout.fillWidth: true
            kindText: root.kindLabel(root.card.kind || "vocab")
            level: root.card.level || ""
            expression: root.card.expression || ""
            onListen: root.controller.speakCard()
            onClose: root.controller.dismiss()
        }

        Flickable {
            id: scroll

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: blocks.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            PassiveCardBlocks {
                id: blocks

                width: scroll.width
                card: root.card
                controller: root.controller
                spokenWord: root.spokenWord
            }
        }

        ColumnLayout {
            objectName: "passive-quiz"
            Layout.fillWidth: true
            visible: root.controller.hasQuiz
            spacing: 4

            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("WHAT DOES THIS WORD MEAN?")
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                font.letterSpacing: 1.2
                color: QVColor.inkSubtle
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 8
                rowSpacing: 8

                Repeater {
                    model: root.controller.hasQuiz ? root.controller.quizOptions : []

                    PassiveQuizChoice {
                        required property string modelData
                        required property int index

                        objectName: "passive-choice-" + index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: modelData
                        tint: root.choiceColor(index, modelData)
                        dimmed: root.picked >= 0 && index !== root.picked
                                && !root.controller.isRightChoice(modelData)
                        onClicked: root.pick(index, modelData)
                    }
                }
            }
        }

        RatingBar {
            objectName: "passive-rating"
            Layout.fillWidth: true
            visible: !root.controller.hasQuiz
            keysEnabled: false
            onRated: grade => root.controller.rate(grade)
        }

        QVTactileButton {
            objectName: "passive-snooze"
            Layout.alignment: Qt.AlignHCenter
            focusPolicy: Qt.NoFocus
            leftPadding: 16
            rightPadding: 16
            topPadding: 6
            bottomPadding: 6
            // The whole padded rectangle takes the clicks.
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            text: qsTr("Snooze 1 hour")
            contentItem: Text {
                text: parent.text
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                color: QVColor.inkSubtle
            }
            onClicked: root.controller.snoozeFromCard()
        }
    }
}
