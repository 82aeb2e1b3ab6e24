import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The scrolling middle of a passive card: the picture, the word with its
// reading, the meaning (not during a quiz), the example and the mnemonic, each
// only when the card and the settings have it. Card texts are plain text.
ColumnLayout {
    id: root

    required property var card
    required property PassivePanelController controller
    required property string spokenWord
    readonly property string example: card.exampleJa || ""

    spacing: 16

    QVRoundedImage {
        objectName: "passive-picture"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 120
        Layout.preferredHeight: 120
        visible: root.controller.includeImage && root.controller.imageUrl.toString().length > 0
        radius: QVRadius.control
        source: visible ? root.controller.imageUrl : ""
        Accessible.ignored: true
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4

        KaraokeText {
            objectName: "passive-reading"
            Layout.fillWidth: true
            visible: root.card.reading !== root.card.expression
            text: root.card.reading || ""
            watch: [root.spokenWord, root.card.reading || ""]
            font: QVType.furigana
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: TextEdit.Wrap
        }
        KaraokeText {
            objectName: "passive-expression"
            Layout.fillWidth: true
            text: root.card.expression || ""
            watch: [root.spokenWord, root.card.expression || ""]
            font: QVType.display
            horizontalAlignment: Text.AlignHCenter
            wrapMode: TextEdit.Wrap
        }
    }

    ColumnLayout {
        objectName: "passive-meaning"
        Layout.fillWidth: true
        visible: !root.controller.hasQuiz
        spacing: 4

        Text {
            Layout.fillWidth: true
            text: root.card.meaning || ""
            textFormat: Text.PlainText
            font: QVType.lead
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "passive-hanviet"
            Layout.fillWidth: true
            visible: root.controller.includeHanViet && (root.card.hanViet || "").length > 0
            text: qsTr("Sino-Vietnamese: %1").arg(root.card.hanViet || "")
            textFormat: Text.PlainText
            font: QVType.note
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    Rectangle {
        objectName: "passive-example"
        Layout.fillWidth: true
        visible: root.controller.includeExample && root.example.length > 0
        implicitHeight: exampleLines.implicitHeight + 16
        radius: QVRadius.control
        color: QVColor.alpha(QVColor.canvas, 0.5)

        ColumnLayout {
            id: exampleLines

            anchors.fill: parent
            anchors.margins: 8
            spacing: 4

            KaraokeText {
                Layout.fillWidth: true
                text: root.example
                font: QVType.body
                horizontalAlignment: Text.AlignHCenter
                wrapMode: TextEdit.Wrap
            }
            Text {
                objectName: "passive-example-vi"
                Layout.fillWidth: true
                visible: root.card.hasExampleVi === true
                text: root.card.exampleVi || ""
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.inkSubtle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    Rectangle {
        objectName: "passive-mnemonic"
        Layout.fillWidth: true
        visible: (root.card.mnemonic || "").length > 0
        implicitHeight: mnemonicRow.implicitHeight + 16
        radius: QVRadius.control
        color: QVColor.alpha(QVColor.canvas, 0.35)

        RowLayout {
            id: mnemonicRow

            anchors.fill: parent
            anchors.margins: 8
            spacing: 4

            QVIcon {
                Layout.alignment: Qt.AlignTop
                symbol: "lightbulb.fill"
                size: 12
                color: QVColor.ochre
            }
            Text {
                Layout.fillWidth: true
                text: CardText.markdown(root.card.mnemonic || "")
                textFormat: Text.StyledText
                font: QVType.caption
                color: QVColor.ink
                wrapMode: Text.Wrap
            }
        }
    }
}
