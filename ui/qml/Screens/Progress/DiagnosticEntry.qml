import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// A card that opens the root diagnosis over the dashboard.
QVButton {
    id: root

    signal openDiagnosis

    objectName: "stats-diagnostic"
    implicitHeight: line.implicitHeight + 32
    Accessible.name: qsTr("Root diagnosis")
    onClicked: openDiagnosis()

    background: QVPaperCard {
        radius: 10
    }
    contentItem: Item {
        RowLayout {
            id: line

            anchors.fill: parent
            anchors.margins: 16
            spacing: 16

            QVIcon {
                symbol: "stethoscope"
                size: 24
                color: QVColor.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    text: qsTr("Root diagnosis")
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.ink
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("A few short questions — find the root cause behind repeated misses")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
            }
            QVIcon {
                symbol: "chevron.right"
                size: 12
                color: QVColor.inkSubtle
            }
        }
    }
}
