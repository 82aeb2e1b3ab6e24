import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The settings preview's answer row: "Forgot", "Remembered" and "Next card".
RowLayout {
    id: root

    signal rate(int grade)
    signal next

    spacing: 8

    Repeater {
        model: [
            { name: "passive-preview-again", text: qsTr("Forgot"), tint: QVColor.sakura, grade: 1 },
            { name: "passive-preview-good", text: qsTr("Remembered"), tint: QVColor.matcha, grade: 3 },
            { name: "passive-next-card", text: qsTr("Next card"), tint: QVColor.accentInk, grade: 0 }
        ]

        QVTactileButton {
            id: button

            required property var modelData

            objectName: modelData.name
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: Math.max(44, label.implicitHeight + 16)
            text: modelData.text
            onClicked: modelData.grade > 0 ? root.rate(modelData.grade) : root.next()
            background: Rectangle {
                radius: QVRadius.control
                color: button.modelData.grade > 0 ? QVColor.alpha(button.modelData.tint, 0.14) : QVColor.accent
                border.width: button.modelData.grade > 0 ? 1 : 0
                border.color: QVColor.alpha(button.modelData.tint, 0.45)

                QVFocusRing {
                    control: button
                }
            }
            contentItem: RowLayout {
                spacing: 4

                Item {
                    Layout.fillWidth: true
                }
                Text {
                    id: label

                    text: button.text
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.Bold
                    color: button.modelData.tint
                }
                QVIcon {
                    visible: button.modelData.grade === 0
                    symbol: "arrow.right"
                    size: 12
                    color: button.modelData.tint
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
