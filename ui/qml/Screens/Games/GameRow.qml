import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One game of the hub's catalogue: its symbol on a tile, its name (the id
// itself), "Opening" while it is the game shown, and its subtitle. Filled
// and outlined in the accent while selected.
QVButton {
    id: root

    property string gameId
    property string subtitle
    property string symbol
    property bool selected: false

    objectName: gameId
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 10
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: gameId
    Accessible.role: Accessible.Button
    Accessible.name: gameId
    Accessible.description: subtitle


    background: Rectangle {
        radius: QVRadius.card
        color: root.selected ? QVColor.alpha(QVColor.accent, 0.08) : QVColor.surface
        border.width: root.selected ? 1.5 : 1
        border.color: root.selected ? QVColor.accent : QVColor.edge

        QVFocusRing {
            control: root
            radius2: QVRadius.card
        }
    }

    contentItem: RowLayout {
        spacing: 8

        Rectangle {
            objectName: "gameTile"
            implicitWidth: 38
            implicitHeight: 38
            radius: 8
            color: root.selected ? QVColor.accent : QVColor.alpha(QVColor.accent, 0.12)

            QVIcon {
                anchors.centerIn: parent
                symbol: root.symbol
                size: 16
                color: root.selected ? QVColor.accentInk : QVColor.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                Layout.fillWidth: true

                Text {
                    objectName: "gameTitle"
                    Layout.fillWidth: true
                    text: root.gameId
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.bold: true
                    color: root.selected ? QVColor.accent : QVColor.ink
                    elide: Text.ElideRight
                }
                QVCapsule {
                    objectName: "gameOpening"
                    visible: root.selected
                    text: qsTr("Opening")
                    font: QVType.badge
                    textColor: QVColor.accent
                    color: QVColor.alpha(QVColor.accent, 0.12)
                    horizontalPadding: 6
                }
            }
            Text {
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
}
