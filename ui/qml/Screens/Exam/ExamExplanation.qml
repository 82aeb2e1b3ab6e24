import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Under the answers once the question is graded: the circled 解, the verdict
// ("Correct!" or the right answer) and the service's explanation.
QVPaperCard {
    id: root

    required property ExamScreenModel screen
    readonly property string explanation: screen.explanation

    objectName: "examExplanation"
    radius: 7
    implicitHeight: row.implicitHeight + 32

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: Math.max(mark.implicitWidth, mark.implicitHeight) + 8
            implicitHeight: implicitWidth
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: QVColor.accent

            Text {
                id: mark

                anchors.centerIn: parent
                text: qsTr("解")
                font.family: QVType.japanese
                font.pixelSize: QVType.title.pixelSize
                font.weight: QVType.title.weight
                color: QVColor.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            // The texts wrap to the width they get; they ask for none.
            Layout.preferredWidth: 0
            Layout.alignment: Qt.AlignTop
            spacing: 4

            Text {
                objectName: "examVerdict"
                Layout.fillWidth: true
                text: root.screen.verdictText
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: root.screen.verdictRight ? QVColor.matcha : QVColor.accent
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "examExplanationText"
                Layout.fillWidth: true
                visible: root.explanation.length > 0
                text: root.explanation
                textFormat: Text.PlainText
                font: QVType.note
                color: QVColor.ink
                wrapMode: Text.Wrap
            }
        }
    }
}
