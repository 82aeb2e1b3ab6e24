import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The passive card's header: "PASSIVE LEARNING", the kind and level chips,
// Listen and Close.
RowLayout {
    id: root

    property string kindText
    property string level
    property string expression

    signal listen
    signal close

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
        font.letterSpacing: 1.5
        color: QVColor.ochre
    }
    Item {
        Layout.fillWidth: true
    }
    Repeater {
        model: [root.kindText, "JLPT " + root.level]

        Text {
            required property string modelData

            leftPadding: 8
            rightPadding: 8
            topPadding: 3
            bottomPadding: 3
            text: modelData
            textFormat: Text.PlainText
            font.pixelSize: QVType.micro.pixelSize
            font.weight: Font.Medium
            color: QVColor.inkSubtle

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: QVColor.alpha(QVColor.ochre, 0.6)
            }
        }
    }
    Repeater {
        model: [
            { name: "passive-listen", symbol: "speaker.wave.2.fill", tint: QVColor.action,
              label: qsTr("Listen to %1").arg(root.expression) },
            { name: "passive-close", symbol: "xmark", tint: QVColor.inkSubtle, label: qsTr("Close card") }
        ]

        QVTactileButton {
            required property var modelData
            required property int index

            objectName: modelData.name
            implicitWidth: 32
            implicitHeight: 32
            focusPolicy: Qt.NoFocus
            text: modelData.label
            contentItem: Item {
                QVIcon {
                    anchors.centerIn: parent
                    symbol: modelData.symbol
                    size: 14
                    color: modelData.tint
                }
            }
            onClicked: index === 0 ? root.listen() : root.close()
        }
    }
}
