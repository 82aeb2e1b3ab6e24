pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The diagnosis result: the score card, one card per root to fix (in the
// order answered) and "Diagnose again", which asks the same questions anew.
ColumnLayout {
    id: root

    required property DiagnosticModel diagnosis

    spacing: 24

    QVPaperCard {
        objectName: "diag-score-card"
        Layout.fillWidth: true
        radius: 10
        implicitHeight: scoreRow.implicitHeight + 32

        RowLayout {
            id: scoreRow

            anchors.fill: parent
            anchors.margins: 16
            spacing: 16

            Text {
                objectName: "diag-score"
                text: root.diagnosis.scoreText
                textFormat: Text.PlainText
                font: QVType.diagnosisScore
                color: root.diagnosis.solid ? QVColor.matcha : QVColor.ochre
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "diag-headline"
                    Layout.fillWidth: true
                    text: root.diagnosis.headline
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "diag-advice"
                    Layout.fillWidth: true
                    text: root.diagnosis.advice
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Repeater {
        model: root.diagnosis.roots

        DiagnosticRootCard {
            Layout.fillWidth: true
        }
    }

    QVGlassButton {
        objectName: "diag-retry"
        Layout.fillWidth: true
        Layout.bottomMargin: 16
        text: qsTr("Diagnose again")
        symbol: "arrow.counterclockwise"
        labelFont: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
        onClicked: root.diagnosis.restart()
    }
}
