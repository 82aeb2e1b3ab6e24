pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// "Kana chart": the basic, voiced and contracted syllables in hiragana or
// katakana, each cell its kana over its romaji. A tap speaks the kana and
// opens its sheet; leaving the chart stops the speech. The first cell takes
// the keyboard as the chart opens.
FocusScope {
    id: root

    readonly property KanaBoardModel board: KanaBoardModel {}
    // Opened with the keys: the first cell shows its focus ring.
    property bool openedByKeys: false

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    function tap(kana: string, romaji: string) {
        root.board.speak(kana)
        sheet.kana = kana
        sheet.romaji = romaji
        sheet.open()
    }

    objectName: "kanaBoardPage"
    Keys.onEscapePressed: back()
    StackView.onActivated: forceActiveFocus(openedByKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
    StackView.onDeactivating: root.board.stop()
    Component.onDestruction: root.board.stop()

    QVCanvasBackground {
        anchors.fill: parent
    }
    ToolPageBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        title: qsTr("Kana chart")
        onBack: root.back()
    }

    Flickable {
        id: scroll

        objectName: "kanaScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }

        ColumnLayout {
            id: column

            x: 20
            y: 24
            width: scroll.width - 40
            spacing: 24

            SegmentedControl {
                objectName: "kanaScript"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(360, column.width)
                label: qsTr("Font style")
                model: [qsTr("ひらがな"), qsTr("カタカナ")]
                currentIndex: root.board.script
                onActivated: index => root.board.script = index
            }
            Repeater {
                model: root.board.sections

                ColumnLayout {
                    id: section

                    required property var modelData
                    required property int index

                    objectName: "kanaSection-" + index
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: true
                    Layout.maximumWidth: 480
                    spacing: 8

                    Text {
                        text: section.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.micro.pixelSize
                        font.weight: Font.DemiBold
                        font.letterSpacing: 1.2
                        color: QVColor.inkSubtle
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: section.modelData.columns
                        columnSpacing: 8
                        rowSpacing: 8

                        Repeater {
                            model: section.modelData.cells

                            Item {
                                id: position

                                required property var modelData
                                required property int index

                                Layout.fillWidth: true
                                Layout.preferredWidth: 10
                                Layout.minimumWidth: 0
                                implicitHeight: 52

                                QVButton {
                                    id: cell

                                    objectName: position.modelData.present ? "kanaCell-" + position.modelData.base : "kanaGap"
                                    anchors.fill: parent
                                    visible: position.modelData.present
                                    focusPolicy: Qt.StrongFocus
                                    focus: section.index === 0 && position.index === 0
                                    text: position.modelData.kana ?? ""
                                    Accessible.name: position.modelData.label ?? ""
                                    onClicked: root.tap(position.modelData.kana, position.modelData.romaji)

                                    background: QVPaperCard {
                                        radius: 7

                                        QVFocusRing {
                                            control: cell
                                            radius2: 7
                                        }
                                    }
                                    contentItem: Column {
                                        spacing: 1
                                        topPadding: (cell.height - implicitHeight) / 2

                                        Text {
                                            objectName: "cellKana"
                                            width: parent.width
                                            horizontalAlignment: Text.AlignHCenter
                                            text: position.modelData.kana ?? ""
                                            textFormat: Text.PlainText
                                            font: QVType.kanaCell
                                            color: QVColor.ink
                                        }
                                        Text {
                                            objectName: "cellRomaji"
                                            width: parent.width
                                            horizontalAlignment: Text.AlignHCenter
                                            text: position.modelData.romaji ?? ""
                                            textFormat: Text.PlainText
                                            font: QVType.micro
                                            color: QVColor.inkSubtle
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    KanaDetailSheet {
        id: sheet

        onHear: kana => root.board.speak(kana)
    }
}
