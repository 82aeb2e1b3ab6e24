import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One root to fix: its name, how many words it affects, why it matters and,
// when there is one, what to do about it. The texts come as they are sent.
QVPaperCard {
    id: root

    required property var modelData

    objectName: "diag-root"
    radius: 7
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true

            Text {
                objectName: "diag-root-name"
                Layout.fillWidth: true
                text: root.modelData.testedRoot
                textFormat: Text.PlainText
                font: QVType.diagnosisRoot
                color: QVColor.accent
                wrapMode: Text.Wrap
            }
            QVButtonLabel {
                objectName: "diag-root-impact"
                symbol: "exclamationmark.triangle"
                text: root.modelData.impactText
                font: QVType.micro
                color: QVColor.ochre
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.modelData.explanation
            textFormat: Text.PlainText
            font: QVType.note
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
        }
        Rectangle {
            objectName: "diag-root-prescription"
            Layout.fillWidth: true
            visible: root.modelData.prescription !== ""
            implicitHeight: prescription.implicitHeight + 16
            radius: 7
            color: QVColor.alpha(QVColor.action, 0.08)

            RowLayout {
                id: prescription

                anchors.fill: parent
                anchors.margins: 8
                spacing: 6

                QVIcon {
                    Layout.alignment: Qt.AlignTop
                    symbol: "pills"
                    size: QVType.note.pixelSize + 2
                    color: QVColor.action
                }
                Text {
                    Layout.fillWidth: true
                    text: root.modelData.prescription
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.note.pixelSize
                    font.weight: Font.Medium
                    color: QVColor.action
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
