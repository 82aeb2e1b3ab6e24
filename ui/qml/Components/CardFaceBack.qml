import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The card face's back, in its fixed order: 1 image, 2 meaning, 3 pitch
// accent, 4 kanji details, 5 grammar examples, 6 example
// sentence, 7 related word pairs, 8 mnemonic, 9 verb conjugation, 10 action
// row. Sections 4, 5, 7, 9 and 10 are the slots below, filled by their own
// components; a section whose condition fails takes no space.
ColumnLayout {
    id: root

    property var card: ({})
    // The face is revealed: slots that load from the service start only then.
    property bool active: false

    signal speakRequested(string text)

    readonly property string kind: card.kind || ""
    readonly property url imageUrl: CardText.imageUrl(card.imagePath || "")
    readonly property bool machineGloss: AppModel.machineGlossKeyList.indexOf(
                                             (card.itemKey || "") + "|" + AppModel.glossLang) >= 0

    spacing: 8

    // What the loaded sections show: loads, conjugation, save state.
    CardFaceModel {
        id: faceModel

        app: AppModel
        card: root.card
        revealed: root.active
    }

    // 1: the image.
    Item {
        objectName: "cardImage"
        visible: root.imageUrl.toString().length > 0
        Layout.fillWidth: true
        implicitHeight: 84
        clip: true

        Image {
            id: image

            anchors.fill: parent
            source: parent.visible ? root.imageUrl : ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: image.status === Image.Loading
            visible: running
        }
    }

    // 2: the meaning.
    CardSection {
        objectName: "meaningSection"
        caption: qsTr("MEANING")
        panel: false

        Text {
            objectName: "meaning"
            Layout.fillWidth: true
            text: root.card.meaning || ""
            textFormat: Text.PlainText
            font: QVType.lead
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Rectangle {
            objectName: "machineGlossMark"
            visible: root.machineGloss
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: mtText.implicitWidth + 12
            implicitHeight: mtText.implicitHeight + 4
            radius: height / 2
            color: QVColor.alpha(QVColor.ink, 0.06)

            Text {
                id: mtText

                anchors.centerIn: parent
                text: qsTr("machine translated")
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
        Text {
            objectName: "hanViet"
            visible: (root.card.hanViet || "").length > 0
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Sino-Vietnamese: %1").arg(root.card.hanViet || "")
            textFormat: Text.PlainText
            font: QVType.note
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
        }
    }

    // 3: the pitch accent (vocabulary cards whose word has moras).
    CardSection {
        objectName: "card-pitch"
        visible: faceModel.hasPitch
        caption: qsTr("PITCH ACCENT")
        trailing: Text {
            objectName: "pitchLabel"
            text: faceModel.pitchLabel
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }

        PitchGraphView {
            objectName: "cardPitchGraph"
            Layout.fillWidth: true
            Layout.preferredHeight: 72
            info: faceModel.pitch
        }
        Text {
            Layout.fillWidth: true
            text: faceModel.pitch.descriptionVi ?? ""
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    // 4: kanji details (kanji cards).
    Loader {
        objectName: "kanjiDetailsSlot"
        Layout.fillWidth: true
        active: root.kind === "kanji"
        visible: active && item !== null && item.shown
        sourceComponent: CardKanjiSection {
            face: faceModel
        }
    }

    // 5: grammar examples with cloze (grammar cards).
    Loader {
        objectName: "grammarExamplesSlot"
        Layout.fillWidth: true
        active: root.kind === "grammar"
        visible: active && item !== null && item.shown
        sourceComponent: CardGrammarSection {
            face: faceModel
            onSpeak: text => root.speakRequested(text)
        }
    }

    // 6: the example sentence, when the card has one (an empty one included).
    CardSection {
        objectName: "exampleSection"
        visible: root.card.hasExample === true
        caption: qsTr("EXAMPLE SENTENCES")
        trailing: QVLinkButton {
            objectName: "card-tts-example"
            text: qsTr("Listen to sentence")
            symbol: "speaker.wave.2"
            textFont: QVType.micro
            tint: QVColor.action
            onClicked: root.speakRequested(root.card.exampleJa || "")
        }

        Text {
            objectName: "exampleText"
            Layout.fillWidth: true
            text: CardText.exampleStyled(root.card.exampleJa || "", root.card.expression || "",
                                         root.card.reading || "", QVColor.accent)
            textFormat: Text.StyledText
            font.pixelSize: QVType.body.pixelSize
            font.family: QVType.japanese
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "exampleTranslation"
            visible: (root.card.exampleVi || "").length > 0
            Layout.fillWidth: true
            text: root.card.exampleVi || ""
            textFormat: Text.PlainText
            font: QVType.caption
            color: QVColor.inkSubtle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    // 7: related word pairs (vocabulary cards).
    Loader {
        objectName: "wordPairsSlot"
        Layout.fillWidth: true
        active: root.kind === "vocab"
        visible: active && item !== null && item.shown
        sourceComponent: CardWordPairsSection {
            face: faceModel
        }
    }

    // 8: the mnemonic, when present and not empty.
    CardSection {
        objectName: "mnemonicSection"
        visible: (root.card.mnemonic || "").length > 0
        caption: qsTr("MNEMONIC")
        alignment: Qt.AlignLeft

        Text {
            objectName: "card-mnemonic"
            Layout.fillWidth: true
            text: CardText.markdown(root.card.mnemonic || "")
            textFormat: Text.StyledText
            font: QVType.caption
            color: QVColor.ink
            linkColor: QVColor.action
            wrapMode: Text.Wrap
            onLinkActivated: link => CardText.openLink(link)
        }
    }

    // 9: verb conjugation (vocabulary cards with a verb part of speech).
    Loader {
        objectName: "conjugationSlot"
        Layout.fillWidth: true
        active: faceModel.hasConjugation
        visible: active && item !== null && item.shown
        sourceComponent: CardConjugationSection {
            face: faceModel
        }
    }

    // 10: the action row (every card), with the content-report sheet.
    Loader {
        objectName: "actionRowSlot"
        Layout.fillWidth: true
        active: true
        visible: active && item !== null && item.shown
        sourceComponent: CardActionRow {
            face: faceModel
        }
    }
}
