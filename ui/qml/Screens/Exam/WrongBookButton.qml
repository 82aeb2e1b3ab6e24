import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The set-up's way into the wrong-answer book: "Review wrong answers" and how
// many questions the book holds at the level, on a paper card.
QVTactileButton {
    id: root

    property int count: 0

    objectName: "exam-retake-wrong"
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    text: qsTr("Review wrong answers")

    contentItem: RowLayout {
        spacing: 8

        QVIcon {
            symbol: "arrow.uturn.backward"
            size: 15
            color: QVColor.ink
        }
        Text {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            font.pixelSize: QVType.body.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.ink
            elide: Text.ElideRight
        }
        Text {
            objectName: "wrongBookCount"
            text: Counts.text(root.count, qsTr("%1 question"), qsTr("%1 questions"))
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.sakura
        }
    }
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    background: QVPaperCard {
        radius: QVRadius.card

        QVFocusRing {
            control: root
            radius2: QVRadius.card
        }
    }
}
