import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One place on the weekly leaderboard: rank, name (the learner's own marked
// "You"), the week's cards and, for a friend, the 7-day challenge, disabled
// while a challenge to them is under way.
RowLayout {
    id: root

    required property leaderRow row

    signal challenge(string userId, string name)

    objectName: "leader-" + row.userId
    spacing: 8
    Layout.topMargin: 2
    Layout.bottomMargin: 2

    Text {
        Layout.preferredWidth: 28
        text: root.row.rank
        textFormat: Text.PlainText
        font.pixelSize: QVType.caption.pixelSize
        font.weight: Font.Bold
        color: root.row.first ? QVColor.accent : QVColor.inkSubtle
    }
    Text {
        objectName: "leaderName"
        Layout.maximumWidth: 240
        text: root.row.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: QVType.caption.pixelSize
        font.weight: root.row.isSelf ? Font.Bold : Font.Medium
        color: root.row.isSelf ? QVColor.accent : QVColor.ink
    }
    QVCapsule {
        visible: root.row.isSelf
        text: qsTr("You")
        font: QVType.badge
        horizontalPadding: 5
        verticalPadding: 1
        textColor: QVColor.accent
        color: QVColor.alpha(QVColor.accent, 0.12)
    }
    Item {
        Layout.fillWidth: true
    }
    Text {
        text: root.row.cards
        textFormat: Text.PlainText
        font.pixelSize: QVType.caption.pixelSize
        font.weight: Font.DemiBold
        color: QVColor.ink
    }
    QVGlassButton {
        objectName: "challenge"
        visible: root.row.challengeable
        enabled: !root.row.challenging
        implicitHeight: 28
        symbol: "flag.2.crossed"
        text: qsTr("7-day challenge")
        labelFont: Qt.font({ pixelSize: QVType.micro.pixelSize, weight: Font.DemiBold })
        tint: QVColor.accent
        opacity: enabled ? 1 : 0.5
        onClicked: root.challenge(root.row.userId, root.row.name)
    }
}
