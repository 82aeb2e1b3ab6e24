import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The battle in play: your and the boss's hit points around the score, the
// round timer, the verb with its group and meaning, the form to produce,
// the four candidates and, once the round is settled, the form's hint.
ColumnLayout {
    id: root

    required property ConjugationBattleModel game

    spacing: 24

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        spacing: 16

        HpBar {
            Layout.fillWidth: true
            label: qsTr("You")
            hp: root.game.playerHp
            fillColour: QVColor.matcha
        }
        GameScore {
            Layout.alignment: Qt.AlignHCenter
            prefix: "battle-"
            score: root.game.score
            combo: root.game.combo
        }
        HpBar {
            Layout.fillWidth: true
            label: qsTr("Boss")
            hp: root.game.bossHp
            fillColour: QVColor.accent
        }
    }
    TimerBar {
        objectName: "battle-timer"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        timeLeft: root.game.timeLeft
        colourName: root.game.timerColour
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        spacing: 4

        GameWord {
            Layout.alignment: Qt.AlignHCenter
            prefix: "battle-"
            reading: root.game.readingLine
            expression: root.game.expression
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8

            QVCapsule {
                objectName: "battle-group"
                text: root.game.groupCaption
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                textColor: QVColor.inkSubtle
                color: QVColor.surface
                horizontalPadding: 8
                verticalPadding: 3
            }
            Text {
                objectName: "battle-meaning"
                visible: root.game.meaning.length > 0
                text: root.game.meaning
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        Text {
            objectName: "battle-prompt"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            text: root.game.prompt
            textFormat: Text.PlainText
            font.pixelSize: QVType.body.pixelSize
            font.bold: true
            color: QVColor.accent
        }
    }
    AnswerRows {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        prefix: "battle-opt"
        options: root.game.options
        rowStates: root.game.rowStates
        onPicked: index => root.game.pick(index)
    }
    RowLayout {
        objectName: "battle-hint"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        visible: root.game.resolved
        spacing: 6

        QVIcon {
            symbol: "lightbulb"
            size: 13
            color: QVColor.inkSubtle
        }
        Text {
            objectName: "battle-hintText"
            Layout.fillWidth: true
            text: root.game.hint
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
        }
    }
    Item {
        Layout.fillHeight: true
    }
}
