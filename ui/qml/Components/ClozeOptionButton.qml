import QtQuick
import Tanviro.Design

// One answer button of a grammar example's cloze. `look` is "neutral"
// (nothing picked yet), "right" (the answer, once anything is picked),
// "wrongPick" (the picked wrong option) or "other".
QVTactileButton {
    id: root

    property string look: "neutral"
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    readonly property color ink: look === "right" ? QVColor.matcha
                                 : look === "wrongPick" ? QVColor.sakura
                                 : look === "other" ? QVColor.inkSubtle : QVColor.ink
    readonly property color fill: look === "right" ? QVColor.alpha(QVColor.matcha, 0.14)
                                  : look === "wrongPick" ? QVColor.alpha(QVColor.sakura, 0.14) : QVColor.surface
    readonly property color frame: look === "right" ? QVColor.matcha
                                   : look === "wrongPick" ? QVColor.sakura : QVColor.edge

    returnFirst: true
    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.DemiBold
        color: root.ink
        leftPadding: 8
        rightPadding: 8
        topPadding: 4
        bottomPadding: 4
    }
    background: Rectangle {
        radius: 6
        color: root.fill
        border.width: 1
        border.color: root.frame

        QVFocusRing {
            control: root
            radius2: 6
        }
    }
}
