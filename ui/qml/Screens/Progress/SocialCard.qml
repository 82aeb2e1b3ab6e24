pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The friends card: the friend code, adding a friend by theirs, this week's
// leaderboard with a 7-day challenge per friend, and the challenges with
// their answers.
DashboardCard {
    id: root

    required property StatsFriends friends

    objectName: "socialCard"
    title: qsTr("WEEKLY LEADERBOARD & FRIEND CHALLENGES")
    accessories: QVCapsule {
        objectName: "friendCode"
        visible: root.friends.inviteCode.length > 0
        text: qsTr("Friend code: %1").arg(root.friends.inviteCode)
        font: Qt.font({ pixelSize: QVType.micro.pixelSize, weight: Font.Bold, family: QVType.formula.family })
        textColor: QVColor.accent
        color: QVColor.alpha(QVColor.accent, 0.12)
        verticalPadding: 3
    }

    // The code field and its button, then the last message: beside them
    // while its whole line fits there, else under them, broken between
    // words. The grid stands in an item of its own, not in the card's
    // column: a grid whose arrangement changes while its size does (the
    // card's first frames) kept its first arrangement inside another layout.
    Item {
        Layout.fillWidth: true
        implicitWidth: addRow.implicitWidth
        implicitHeight: addRow.implicitHeight

        GridLayout {
            id: addRow

            readonly property bool messageBeside: width - code.Layout.maximumWidth - addButton.implicitWidth
                - 2 * columnSpacing >= message.lineWidth

            width: parent.width
            columns: 3
            columnSpacing: 8
            rowSpacing: 8

            QVTextField {
                id: code

                objectName: "friendCodeInput"
                Layout.row: 0
                Layout.column: 0
                Layout.fillWidth: true
                Layout.maximumWidth: 240
                font: QVType.formula
                placeholderText: qsTr("Enter a friend's 6-character code…")
                title: placeholderText
                text: root.friends.friendCodeInput
                onTextEdited: root.friends.friendCodeInput = text
            }
            QVPrimaryButton {
                id: addButton

                objectName: "addFriend"
                Layout.row: 0
                Layout.column: 1
                implicitWidth: implicitContentWidth + 24
                implicitHeight: implicitContentHeight + 12
                symbol: "person.badge.plus"
                text: qsTr("Add friend")
                onClicked: root.friends.addFriend()
            }
            QVWordText {
                id: message

                objectName: "socialMessage"
                Layout.row: addRow.messageBeside ? 0 : 1
                Layout.column: addRow.messageBeside ? 2 : 0
                Layout.columnSpan: addRow.messageBeside ? 1 : 3
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                visible: text.length > 0
                text: root.friends.socialMessage
                baseFont: QVType.micro
                color: QVColor.accent
            }
            // Keeps the field and the button at the leading edge.
            Item {
                Layout.row: 0
                Layout.column: 2
                Layout.fillWidth: true
                visible: !message.visible || !addRow.messageBeside
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        visible: board.count > 0
        color: QVColor.edge
    }
    Text {
        visible: board.count > 0
        text: qsTr("TOP LAST 7 DAYS")
        textFormat: Text.PlainText
        font.pixelSize: QVType.levelBadge.pixelSize
        font.weight: Font.Bold
        color: QVColor.inkSubtle
    }
    Text {
        objectName: "emptyBoard"
        Layout.fillWidth: true
        visible: board.count === 0
        text: qsTr("Share your friend code above to compete on 7-day review counts and challenge friends.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: QVType.caption
        color: QVColor.inkSubtle
    }
    Repeater {
        id: board

        readonly property var rows: root.friends.leaderRows
        // Read while a shorter list removes a delegate.
        property leaderRow blank

        objectName: "leaderboard"

        // A delegate per row, kept while their number stays: a layout of
        // Qt 6.4 loses delegates made again twice before a frame is drawn.
        model: rows.length

        LeaderboardRow {
            required property int index

            Layout.fillWidth: true
            row: board.rows[index] ?? board.blank
            onChallenge: (userId, name) => root.friends.challenge(userId, name)
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        visible: challenges.count > 0
        color: QVColor.edge
    }
    Text {
        visible: challenges.count > 0
        text: qsTr("ACTIVE CHALLENGES")
        textFormat: Text.PlainText
        font.pixelSize: QVType.levelBadge.pixelSize
        font.weight: Font.Bold
        color: QVColor.inkSubtle
    }
    Repeater {
        id: challenges

        readonly property var rows: root.friends.challengeRows
        // Read while a shorter list removes a delegate.
        property challengeRow blank

        objectName: "challenges"

        // A delegate per row, kept while their number stays: a layout of
        // Qt 6.4 loses delegates made again twice before a frame is drawn.
        model: rows.length

        ChallengeRow {
            required property int index

            Layout.fillWidth: true
            row: challenges.rows[index] ?? challenges.blank
            onRespond: (id, accept) => root.friends.respond(id, accept)
        }
    }
}
