import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The settings preview's header: "PASSIVE LEARNING", the level chip, the
// auto-advance switch and Listen.
RowLayout {
    id: root

    property string level
    property string expression
    property bool autoAdvance

    signal toggleAutoAdvance
    signal listen

    spacing: 4

    QVIcon {
        symbol: "leaf.fill"
        size: 11
        color: QVColor.ochre
    }
    Text {
        text: qsTr("PASSIVE LEARNING")
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.DemiBold
        font.letterSpacing: 1.2
        color: QVColor.ochre
    }
    Item {
        Layout.fillWidth: true
    }
    Text {
        leftPadding: 8
        rightPadding: 8
        topPadding: 3
        bottomPadding: 3
        text: qsTr("JLPT %1").arg(root.level)
        textFormat: Text.PlainText
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.DemiBold
        color: QVColor.inkSubtle

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "transparent"
            border.width: 1
            border.color: QVColor.alpha(QVColor.ochre, 0.6)
        }
    }
    Repeater {
        model: [
            { name: "passive-auto-advance", symbol: root.autoAdvance ? "pause.circle.fill" : "play.circle",
              tint: root.autoAdvance ? QVColor.accent : QVColor.inkSubtle, size: 20,
              label: root.autoAdvance ? qsTr("Pause") : qsTr("Continue") },
            { name: "passive-preview-listen", symbol: "speaker.wave.2.fill", tint: QVColor.action, size: 15,
              label: qsTr("Listen to %1").arg(root.expression) }
        ]

        QVTactileButton {
            required property var modelData
            required property int index

            objectName: modelData.name
            implicitWidth: 36
            implicitHeight: 36
            focusPolicy: Qt.StrongFocus
            text: modelData.label
            Accessible.name: modelData.label
            onClicked: index === 0 ? root.toggleAutoAdvance() : root.listen()
            contentItem: Item {
                QVIcon {
                    anchors.centerIn: parent
                    symbol: modelData.symbol
                    size: modelData.size
                    color: modelData.tint
                }
            }

            QVFocusRing {}
        }
    }
}
