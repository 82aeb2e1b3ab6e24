import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The practice card of one target: the written form and the kana with the
// pitch pattern's names, the pitch graph with the item's tip, the sample and
// the record button (the live waveform while recording), the entry field in
// manual entry, the recogniser's error line and the last scored attempt.
QVPaperCard {
    id: root

    property string kanji
    property string kana
    property string meaning
    property string tip
    property var pitchNumber
    property bool manualEntry
    property string customText
    readonly property PracticeCardModel practice: PracticeCardModel {
        kanji: root.kanji
        kana: root.kana
        meaning: root.meaning
        pitchNumber: root.pitchNumber
    }

    signal customTextEdited(string text)

    objectName: "pronunciationCard"
    radius: QVRadius.card
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        PracticeTargetHeader {
            Layout.fillWidth: true
            kanji: root.kanji
            kana: root.kana
            meaning: root.meaning
            pitch: root.practice.pitch
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            PitchGraphView {
                objectName: "pron-pitch"
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                info: root.practice.pitch
            }
            Text {
                objectName: "pron-tip"
                Layout.fillWidth: true
                visible: !root.manualEntry
                text: root.tip
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: QVType.caption
                color: QVColor.inkSubtle
            }
            QVButtonLabel {
                objectName: "pron-pair-note"
                visible: (root.practice.pitch.pairNoteVi ?? "").length > 0
                symbol: "equal.circle"
                text: root.practice.pitch.pairNoteVi ?? ""
                font: QVType.micro
                color: QVColor.ochre
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            WaveformView {
                objectName: "pron-waveform"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                visible: root.practice.recording
                levels: root.practice.levels
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16

                QVGlassButton {
                    objectName: "pron-listen"
                    text: qsTr("Listen to sample")
                    symbol: "speaker.wave.2.fill"
                    tint: QVColor.action
                    onClicked: root.practice.listen()
                }
                Item {
                    Layout.fillWidth: true
                }
                QVButton {
                    id: record

                    objectName: "pron-record"
                    implicitWidth: 52
                    implicitHeight: 52
                    focusPolicy: Qt.StrongFocus
                    text: root.practice.recording ? qsTr("Stop recording") : qsTr("Record")
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: root.practice.record()

                    contentItem: QVIcon {
                        symbol: root.practice.recording ? "stop.circle.fill" : "mic.circle.fill"
                        size: 52
                        color: root.practice.recording ? QVColor.sakura : QVColor.accent
                    }
                    background: QVFocusRing {
                        control: record
                        radius2: 26
                    }
                }
            }
            QVTextField {
                objectName: "pron-custom"
                Layout.fillWidth: true
                visible: root.manualEntry
                text: root.customText
                placeholderText: qsTr("Enter kana or a Japanese word…")
                title: qsTr("Word to practise")
                onTextEdited: root.customTextEdited(text)
            }
        }
        Text {
            objectName: "pron-error"
            Layout.fillWidth: true
            visible: root.practice.errorMessage.length > 0
            text: root.practice.errorMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.caption
            color: QVColor.sakura
        }
        PracticeResult {
            objectName: "pron-result"
            Layout.fillWidth: true
            visible: root.practice.hasResult
            result: root.practice.result
            tips: root.practice.tips
        }
    }
}
