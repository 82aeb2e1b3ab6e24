import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The shown skill's title, subtitle and chip, "Review this group" on the
// three content skills, and the refresh button.
RowLayout {
    id: root

    required property StatsModel stats

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        RowLayout {
            spacing: 8

            Text {
                objectName: "statsTitle"
                text: root.stats.headerTitle
                textFormat: Text.PlainText
                font: QVType.title
                color: QVColor.ink
            }
            QVCapsule {
                text: qsTr("SRS v5")
                font: QVType.levelBadge
                textColor: QVColor.accent
                color: QVColor.alpha(QVColor.accent, 0.12)
                horizontalPadding: 6
            }
        }
        Text {
            objectName: "statsSubtitle"
            Layout.fillWidth: true
            text: root.stats.headerSubtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }

    QVTactileButton {
        objectName: "reviewGroup"
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        visible: root.stats.reviewsGroup
        text: qsTr("Review this group")
        padding: 6
        leftPadding: 12
        rightPadding: 12
        onClicked: root.stats.reviewGroup()
        contentItem: QVButtonLabel {
            symbol: "play.fill"
            text: parent.text
            font: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
            color: QVColor.accentInk
        }
        background: Rectangle {
            radius: 8
            color: QVColor.accent
        }
    }

    QVTactileButton {
        objectName: "statsRefresh"
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 7
        Accessible.name: qsTr("Refresh stats")
        ToolTip.visible: hovered
        ToolTip.text: qsTr("Refresh stats")
        onClicked: root.stats.requestRefresh()
        contentItem: QVIcon {
            symbol: "arrow.clockwise"
            size: 12
            color: QVColor.ink
        }
        background: Rectangle {
            radius: 6
            color: QVColor.surface
            border.width: 1
            border.color: QVColor.edge
        }
    }
}
