pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The items missed most, each with its misses and recall, and one button
// that studies them all.
DashboardCard {
    id: root

    required property StatsModel stats

    objectName: "weakItemsCard"
    title: qsTr("WEAK ITEMS")
    detail: Counts.cards(root.stats.weakCount)

    Text {
        Layout.fillWidth: true
        visible: root.stats.weakCount === 0
        text: qsTr("No frequently-missed items — keep it up.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: QVType.caption
        color: QVColor.inkSubtle
    }

    Repeater {
        id: weakRows

        readonly property var rows: root.stats.weakRows
        // Read while a shorter list removes a delegate.
        property weakRow blank

        // A delegate per row, kept while their number stays: a layout of
        // Qt 6.4 loses delegates made again twice before a frame is drawn.
        model: rows.length

        WeakItemRow {
            required property int index

            Layout.fillWidth: true
            row: weakRows.rows[index] ?? weakRows.blank
        }
    }

    QVTactileButton {
        objectName: "weak-review"
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 4
        Layout.fillWidth: true
        visible: root.stats.weakCount > 0
        enabled: !root.stats.loadingWeakDeck
        text: root.stats.loadingWeakDeck ? qsTr("Preparing…") : root.stats.weakReviewTitle
        onClicked: root.stats.reviewWeak()
        contentItem: QVButtonLabel {
            symbol: "arrow.clockwise.heart"
            text: parent.text
            font: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
            color: QVColor.accent
        }
        background: Item {}
    }
}
