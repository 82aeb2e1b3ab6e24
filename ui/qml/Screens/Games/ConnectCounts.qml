import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Kanji connect's counts: pairs matched, the streak from two on, the wrong
// picks from the first on, and the pairs left (the board's included).
RowLayout {
    id: root

    required property KanjiConnectModel game

    QVIcon {
        symbol: "checkmark.seal.fill"
        size: 12
        color: QVColor.matcha
    }
    Text {
        objectName: "connect-pairs"
        text: root.game.pairsText
        textFormat: Text.PlainText
        font.pixelSize: QVType.caption.pixelSize
        font.weight: Font.DemiBold
        color: QVColor.matcha
    }
    QVIcon {
        visible: root.game.streak >= 2
        symbol: "flame.fill"
        size: 12
        color: QVColor.accent
    }
    Text {
        objectName: "connect-streak"
        visible: root.game.streak >= 2
        text: qsTr("×%1").arg(root.game.streak)
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.accent
    }
    Item {
        Layout.fillWidth: true
    }
    QVIcon {
        visible: root.game.mistakes >= 1
        symbol: "xmark"
        size: 12
        color: QVColor.inkSubtle
    }
    Text {
        objectName: "connect-wrong"
        visible: root.game.mistakes >= 1
        text: qsTr("%1 wrong").arg(root.game.mistakes)
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.inkSubtle
    }
    Text {
        objectName: "connect-left"
        text: qsTr("%1 left").arg(root.game.left)
        textFormat: Text.PlainText
        font: QVType.caption
        color: QVColor.inkSubtle
    }
}
