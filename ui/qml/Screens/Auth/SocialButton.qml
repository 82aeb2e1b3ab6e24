import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// "Continue with Apple" or "Continue with Google": a mark or icon and the label
// on a white face.
QVTactileButton {
    id: root

    property string mark
    property string symbol

    implicitHeight: 46

    background: Rectangle {
        radius: QVRadius.control
        color: "white"
        border.width: 1
        border.color: QVColor.alpha(QVColor.sumi, 0.12)

        QVFocusRing {
            control: root
        }
    }
    contentItem: Item {
        RowLayout {
            anchors.centerIn: parent
            spacing: 8

            Text {
                visible: root.mark.length > 0
                text: root.mark
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.weight: Font.Bold
                color: QVColor.googleBlue
            }
            QVIcon {
                visible: root.mark.length === 0
                symbol: root.symbol
                size: 17
                color: "black"
            }
            Text {
                text: root.text
                textFormat: Text.PlainText
                font.pixelSize: QVType.body.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.sumi
            }
        }
    }
}
