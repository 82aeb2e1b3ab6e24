import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The pronunciation section: the built-in practice items under their
// category chips (or the learner's own word under "Manual entry") beside the
// practice card of the chosen target. A word another screen left for
// practice is taken when the page is made, or at once while it is shown.
// The card stays through changes of target, with its take and its result.
FocusScope {
    id: root

    property string section: "pronunciation"
    property WindowNavigator navigator
    readonly property PronunciationStudioModel studio: PronunciationStudioModel {
        app: AppModel
    }

    objectName: "page-pronunciation"
    Accessible.name: qsTr("Pronunciation")

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ListColumn {
            objectName: "pronunciationList"
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            title: qsTr("Pronunciation studio")
            model: root.studio
            rowPrefix: "pron-row"
            rowContent: PracticeItemRow {}
            onPicked: id => root.studio.choose(id)

            ChipStrip {
                id: chipStrip

                objectName: "pron-categories"
                Layout.fillWidth: true
                implicitHeight: chips.implicitHeight
                contentWidth: chips.implicitWidth

                // A list property is not iterable in Qt 6.4: walk it by index.
                onWidthChanged: {
                    for (let i = 0; i < chips.children.length; ++i) {
                        if (chips.children[i].selected === true)
                            reveal(chips.children[i])
                    }
                }

                function reveal(chip: Item) {
                    if (width > 0)
                        QVScroll.reveal(chipStrip, chip, 0)
                }

                Row {
                    id: chips

                    spacing: 4

                    Repeater {
                        model: root.studio.categories

                        QVButton {
                            id: chip

                            required property string modelData
                            readonly property bool selected: root.studio.category === modelData

                            objectName: "pron-cat-" + modelData
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData
                            implicitWidth: chipText.implicitWidth + 24
                            implicitHeight: chipText.implicitHeight + 14
                            focusPolicy: Qt.StrongFocus
                            Accessible.role: Accessible.Button
                            Accessible.checkable: true
                            Accessible.checked: selected
                            onClicked: root.studio.chooseCategory(modelData)
                            // The chosen chip, and one reached by the keyboard, scroll into view.
                            onActiveFocusChanged: if (activeFocus) chipStrip.reveal(chip)
                            onSelectedChanged: if (selected) chipStrip.reveal(chip)
                            onXChanged: if (selected) chipStrip.reveal(chip)

                            background: Rectangle {
                                radius: height / 2
                                color: chip.selected ? QVColor.accent : QVColor.surface

                                QVFocusRing {
                                    control: chip
                                }
                            }
                            contentItem: Text {
                                id: chipText

                                text: chip.text
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: QVType.caption.pixelSize
                                font.weight: Font.Medium
                                color: chip.selected ? QVColor.accentInk : QVColor.ink
                            }
                        }
                    }
                }
            }
        }

        Flickable {
            id: pane

            objectName: "pronunciationPane"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: card.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            // Another practice item opens the card at its top; the learner's
            // own word stays where it is scrolled while it is typed.
            OpensAtTop {
                flickable: pane
                key: root.studio.manualEntry ? "manual" : String(root.studio.selectedId)
            }

            PracticeCard {
                id: card

                width: Math.min(680, pane.width - 48)
                x: (pane.width - width) / 2
                y: 24
                kanji: root.studio.targetKanji
                kana: root.studio.targetKana
                meaning: root.studio.meaning
                tip: root.studio.tip
                pitchNumber: root.studio.pitchNumber
                manualEntry: root.studio.manualEntry
                customText: root.studio.customText
                onCustomTextEdited: text => root.studio.customText = text
            }
        }
    }
}
