import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// One word of the lesson. Compact: picture, reading, expression, meaning,
// Sino-Vietnamese reading, example and mnemonic, with Listen; a tap anywhere
// but on a speech button opens it. Expanded: the focus bar above the word's
// whole card face, sliding in from below. The row keeps no state: the
// workspace's expanded word decides its form.
Item {
    id: root

    required property string wordId
    required property string expression
    required property string reading // empty when it equals the expression
    required property string meaning
    required property string hanViet
    required property string exampleJa
    required property string exampleVi
    required property string mnemonic
    required property url imageUrl
    required property bool expanded
    required property string positionText
    required property bool canPrevious
    required property bool canNext
    required property var card

    signal openRequested
    signal closeRequested
    signal jumpRequested(int step)
    signal speakRequested(string text)
    signal pronounceRequested(string text)

    implicitHeight: expanded ? focusBlock.implicitHeight : compact.implicitHeight

    QVButton {
        id: compact

        objectName: "vocab-row-" + root.wordId
        width: root.width
        visible: !root.expanded
        implicitHeight: Math.max(content.implicitHeight + 32, 100)
        focusPolicy: Qt.NoFocus
        onClicked: root.openRequested()

        background: Rectangle {
            radius: QVRadius.card
            color: QVColor.surface
            border.width: 1
            border.color: QVColor.alpha(QVColor.inkSubtle, 0.12)
        }

        RowLayout {
            id: content

            anchors.fill: parent
            anchors.margins: 16
            spacing: 16

            Rectangle {
                objectName: "vocab-picture"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                visible: String(root.imageUrl).length > 0
                radius: QVRadius.control
                color: QVColor.alpha(QVColor.inkSubtle, 0.1)
                Accessible.ignored: true

                QVRoundedImage {
                    anchors.fill: parent
                    radius: QVRadius.control
                    source: parent.visible ? root.imageUrl : ""
                }
            }
            VocabRowTexts {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                wordId: root.wordId
                expression: root.expression
                reading: root.reading
                meaning: root.meaning
                hanViet: root.hanViet
                exampleJa: root.exampleJa
                exampleVi: root.exampleVi
                mnemonic: root.mnemonic
                onSpeakRequested: text => root.speakRequested(text)
            }
            LessonIconButton {
                objectName: "vocab-listen-" + root.wordId
                Layout.alignment: Qt.AlignTop
                frame: 44
                symbol: "speaker.wave.2"
                text: qsTr("Listen to %1").arg(root.expression)
                onClicked: root.speakRequested(root.expression)
            }
        }

        LessonIconButton {
            objectName: "vocab-open-" + root.wordId
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            frame: 40
            symbol: "chevron.down.circle.fill"
            symbolSize: 22
            text: qsTr("%1, %2").arg(root.expression).arg(root.meaning)
            Accessible.description: qsTr("Tap for details")
            onClicked: root.openRequested()
        }
    }

    Loader {
        id: focusBlock

        objectName: active ? "vocab-focus-" + root.wordId : ""
        width: root.width
        active: root.expanded
        sourceComponent: ColumnLayout {
            spacing: 4

            VocabFocusBar {
                Layout.fillWidth: true
                positionText: root.positionText
                canPrevious: root.canPrevious
                canNext: root.canNext
                onCloseRequested: root.closeRequested()
                onJumpRequested: step => root.jumpRequested(step)
            }
            CardFace {
                objectName: "vocab-card-" + root.wordId
                Layout.fillWidth: true
                card: root.card
                revealed: true
                onSpeakRequested: text => root.speakRequested(text)
                onPronounceRequested: text => root.pronounceRequested(text)
            }
        }
        // The block rises from below as it fades in.
        onLoaded: if (!QVMotion.reduceMotion) entrance.restart()

        ParallelAnimation {
            id: entrance

            NumberAnimation {
                target: focusBlock
                property: "opacity"
                from: 0
                to: 1
                duration: QVMotion.gentleDuration
                easing: QVMotion.gentle
            }
            NumberAnimation {
                target: focusBlock
                property: "y"
                from: 24
                to: 0
                duration: QVMotion.gentleDuration
                easing: QVMotion.gentle
            }
        }
    }
}
