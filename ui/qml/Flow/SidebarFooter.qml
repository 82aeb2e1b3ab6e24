import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The streak and today's progress toward the daily goal.
QVPaperCard {
    id: root

    required property WindowNavigator navigator

    implicitHeight: column.implicitHeight + 16
    Accessible.role: Accessible.StaticText
    Accessible.name: navigator.footerAccessibleText

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            QVIcon {
                symbol: "flame.fill"
                size: 14
                color: QVColor.accent
            }
            Text {
                objectName: "streakText"
                text: root.navigator.footerStreakText
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.Bold
                color: QVColor.ink
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "percentText"
                text: root.navigator.footerPercent + "%"
                textFormat: Text.PlainText
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.alpha(QVColor.inkSubtle, 0.75)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 4
            radius: 2
            color: QVColor.alpha(QVColor.ink, 0.08)

            Rectangle {
                width: parent.width * root.navigator.footerProgress
                height: parent.height
                radius: 2
                color: QVColor.accent
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.navigator.footerTodayText
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignRight
        }
    }
}
