pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The diagnosis question shown: its position and category, the question,
// one answer row per option and, once picked, the explanation and the way on.
ColumnLayout {
    id: root

    required property DiagnosticModel diagnosis

    spacing: 24

    RowLayout {
        Layout.fillWidth: true

        Text {
            objectName: "diag-position"
            text: root.diagnosis.positionText
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.accent
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "diag-category"
            text: root.diagnosis.category
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 16

        Text {
            objectName: "diag-question"
            Layout.fillWidth: true
            text: root.diagnosis.question
            textFormat: Text.PlainText
            font: QVType.question
            color: QVColor.ink
            wrapMode: Text.Wrap
        }
        Repeater {
            model: root.diagnosis.options

            // The row keeps its own `index` (its letter), so the position
            // comes through this holder.
            Item {
                id: option

                required property int index
                required property string modelData

                Layout.fillWidth: true
                implicitHeight: row.implicitHeight

                OMROptionRow {
                    id: row

                    objectName: "diag-opt-" + option.index
                    width: option.width
                    index: option.index
                    optionText: option.modelData
                    rowState: root.diagnosis.optionStates[option.index] ?? "neutral"
                    onClicked: root.diagnosis.pick(option.index)
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.diagnosis.picked >= 0
        spacing: 4

        Text {
            objectName: "diag-explanation"
            Layout.fillWidth: true
            text: root.diagnosis.explanation
            textFormat: Text.PlainText
            font: QVType.note
            color: QVColor.ink
            wrapMode: Text.Wrap
        }
        QVGlassButton {
            objectName: "diag-next"
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: root.diagnosis.nextText
            symbol: "arrow.right"
            labelFont: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
            labelAlignment: Qt.AlignRight
            onClicked: root.diagnosis.next()
        }
    }
}
