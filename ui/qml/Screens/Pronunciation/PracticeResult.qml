pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// A scored attempt: the ring with the grade and the overall score beside
// the four sub-scores, the feedback, what was heard, a chip per mora in its
// status colour (wrapping like words) and the correction tips.
ColumnLayout {
    id: root

    property var result: ({})
    property var tips: []

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 16

        ScoreRing {
            objectName: "pron-ring"
            score: root.result.overallScore ?? 0
            grade: root.result.grade ?? ""
            tint: QVColor[root.result.gradeColor ?? "sakura"]
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            ScoreBar {
                objectName: "pron-bar-phoneme"
                label: qsTr("Phoneme")
                value: root.result.phoneticScore ?? 0
            }
            ScoreBar {
                objectName: "pron-bar-beat"
                label: qsTr("Beat")
                value: root.result.moraAccuracyScore ?? 0
            }
            ScoreBar {
                objectName: "pron-bar-pace"
                label: qsTr("Pace")
                value: root.result.rhythmScore ?? 0
            }
            ScoreBar {
                objectName: "pron-bar-fluent"
                label: qsTr("Fluent")
                value: root.result.fluencyScore ?? 0
            }
        }
    }
    Text {
        Layout.fillWidth: true
        text: root.result.feedbackText ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: QVType.caption
        color: QVColor.ink
    }
    Text {
        objectName: "pron-heard"
        Layout.fillWidth: true
        text: qsTr("Heard: %1").arg(root.result.transcript ?? "")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: QVType.micro
        color: QVColor.inkSubtle
    }
    Flow {
        objectName: "pron-moras"
        Layout.fillWidth: true
        spacing: 6

        Repeater {
            model: root.result.moras ?? []

            Rectangle {
                required property var modelData
                readonly property color tint: QVColor[modelData.color]

                objectName: "pron-mora"
                width: moraText.implicitWidth + 16
                height: moraText.implicitHeight + 8
                radius: 6
                color: QVColor.alpha(tint, 0.18)

                Text {
                    id: moraText

                    anchors.centerIn: parent
                    text: parent.modelData.mora
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: parent.tint
                }
            }
        }
    }
    Repeater {
        model: root.tips

        Rectangle {
            id: tip

            required property var modelData

            objectName: "pron-tip-card"
            Layout.fillWidth: true
            implicitHeight: tipColumn.implicitHeight + 8
            radius: QVRadius.control
            color: QVColor.surface

            ColumnLayout {
                id: tipColumn

                x: 4
                y: 4
                width: parent.width - 8
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: tip.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.ink
                }
                Text {
                    Layout.fillWidth: true
                    text: tip.modelData.detail
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
                Text {
                    Layout.fillWidth: true
                    visible: tip.modelData.example.length > 0
                    text: tip.modelData.example
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: QVType.micro
                    color: QVColor.ochre
                }
            }
        }
    }
}
