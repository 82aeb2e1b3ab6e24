import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One deck choice of the deck column: its badge and symbol, title and
// subtitle, the progress bar and its texts, outlined in the accent while its
// deck is the one running.
QVButton {
    id: root

    required property int index
    required property string badge
    required property string title
    required property string subtitle
    required property string symbol
    required property string progressText
    required property real progress
    required property string percentText
    required property bool selected
    // The badge's and the bar's colour.
    property color tint: QVColor.accent

    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 8
    Accessible.name: root.title + ", " + root.progressText
    Accessible.checkable: true
    Accessible.checked: root.selected

    background: Rectangle {
        radius: QVRadius.card
        color: QVColor.surface
        border.width: root.selected ? 1.5 : 1
        border.color: root.selected ? QVColor.accent : QVColor.edge

        QVFocusRing {
            control: root
            radius2: QVRadius.card
        }
    }
    contentItem: ColumnLayout {
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            QVCapsule {
                text: root.badge
                font: QVType.badge
                textColor: root.tint
                color: QVColor.alpha(root.tint, 0.12)
                horizontalPadding: 6
            }
            Item {
                Layout.fillWidth: true
            }
            QVIcon {
                symbol: root.symbol
                size: 13
                color: root.selected ? QVColor.accent : QVColor.inkSubtle
            }
        }
        Text {
            objectName: "deckCardTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.Bold
            color: QVColor.ink
            elide: Text.ElideRight
        }
        Text {
            objectName: "rapidDeckSubtitle"
            Layout.fillWidth: true
            text: root.subtitle
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
            elide: Text.ElideRight
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 4
            radius: 2
            color: QVColor.alpha(QVColor.inkSubtle, 0.14)

            Rectangle {
                objectName: "deckCardBar"
                width: parent.width * Math.max(0, Math.min(1, root.progress))
                height: parent.height
                radius: 2
                color: root.tint
            }
        }
        RowLayout {
            Layout.fillWidth: true

            Text {
                objectName: "deckCardProgress"
                text: root.progressText
                textFormat: Text.PlainText
                font: QVType.micro
                color: root.selected ? QVColor.accent : QVColor.inkSubtle
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "deckCardPercent"
                text: root.percentText
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
    }
}
