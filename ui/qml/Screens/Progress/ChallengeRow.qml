import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One challenge: the opponent and its length, the score and status as the
// service sent them, and, for a pending one sent to the learner, Recognize
// and Decline.
RowLayout {
    id: root

    required property challengeRow row

    signal respond(var challengeId, bool accept)

    objectName: "challenge-" + row.id
    spacing: 8
    Layout.topMargin: 3
    Layout.bottomMargin: 3

    QVIcon {
        symbol: "flag.2.crossed.fill"
        size: 14
        color: QVColor.accent
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        Text {
            Layout.fillWidth: true
            text: root.row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.ink
        }
        Text {
            objectName: "challengeScore"
            Layout.fillWidth: true
            text: root.row.score
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
    QVPrimaryButton {
        objectName: "recognize"
        visible: root.row.answerable
        implicitWidth: implicitContentWidth + 24
        implicitHeight: implicitContentHeight + 12
        tint: QVColor.matcha
        text: qsTr("Recognize")
        onClicked: root.respond(root.row.id, true)
    }
    QVGlassButton {
        objectName: "decline"
        visible: root.row.answerable
        implicitHeight: 32
        text: qsTr("Decline")
        onClicked: root.respond(root.row.id, false)
    }
}
