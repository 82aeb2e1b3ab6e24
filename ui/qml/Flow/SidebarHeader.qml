import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The brand row and the JLPT level picker; a chip selects its level and
// reloads the deck, also when it is already selected.
ColumnLayout {
    id: root

    required property WindowNavigator navigator

    spacing: 8

    RowLayout {
        Layout.topMargin: 8
        spacing: 8

        QVHanko {
            glyph: "学"
            size: 36
        }
        ColumnLayout {
            spacing: 1

            Text {
                text: "Tanviro"
                font.pixelSize: QVType.lead.pixelSize
                font.weight: Font.Bold
                color: QVColor.ink
            }
            Text {
                text: qsTr("Tanviro · The road to N1")
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            Text {
                text: qsTr("JLPT LEVEL")
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: QVColor.inkSubtle
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                text: qsTr("%1 goal").arg(AppModel.selectedLevel)
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: QVColor.accent
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: chips.implicitHeight + 4
            radius: 7
            color: QVColor.alpha(QVColor.ink, 0.05)

            RowLayout {
                id: chips

                anchors.fill: parent
                anchors.margins: 2
                spacing: 2

                Repeater {
                    model: ["N5", "N4", "N3", "N2", "N1"]

                    QVTactileButton {
                        id: chip

                        required property string modelData
                        readonly property bool current: AppModel.selectedLevel === modelData

                        objectName: "level-" + modelData
                        Layout.fillWidth: true
                        text: modelData
                        implicitHeight: label.implicitHeight + 8
                        onClicked: root.navigator.chooseLevel(modelData)
                        background: Rectangle {
                            radius: 5
                            color: chip.current ? QVColor.surface : "transparent"

                            QVFocusRing {
                                control: chip
                            }
                        }
                        contentItem: Text {
                            id: label

                            text: chip.modelData
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: chip.current ? Font.DemiBold : Font.Medium
                            color: chip.current ? QVColor.accent : QVColor.inkSubtle
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }
                }
            }
        }
    }
}
