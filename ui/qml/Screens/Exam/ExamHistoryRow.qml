import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One past result in the exam set-up: the percent on a matcha (from 60 %) or
// accent badge, the score and level, the question type or "Mixed" with the
// time, and the day it was taken. `result` is an entry of the screen's history.
Rectangle {
    id: root

    required property var result

    objectName: "exam-history-" + result.id
    implicitHeight: row.implicitHeight + 16
    radius: QVRadius.control
    color: QVColor.surface

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 8
        spacing: 16

        Rectangle {
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: QVColor[root.result.badgeTone]

            Text {
                objectName: "historyPercent"
                anchors.centerIn: parent
                text: root.result.percent
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.Bold
                color: QVColor.white
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: root.result.scoreLine
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.ink
                elide: Text.ElideRight
            }
            Text {
                objectName: "historyDetail"
                Layout.fillWidth: true
                text: root.result.detailLine
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                elide: Text.ElideRight
            }
        }
        Text {
            text: root.result.date
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
