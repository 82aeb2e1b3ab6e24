pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The reference page of one kanji: the hero row, the stroke-order diagram
// with its Redraw button, the structure formula, the components and up to
// eight related words that speak when clicked. The bar's share button copies
// a one-line summary. Every text comes from `kanji`; only the diagram is
// fetched. A host gives each kanji a page of its own.
FocusScope {
    id: root

    // The kanji record in wire form (the map KanjiDTO::toJson gives).
    property var kanji: ({})
    readonly property KanjiDetailModel detail: details
    readonly property alias replay: details.replay

    objectName: "kanjiDetailPage"

    KanjiDetailModel {
        id: details

        kanji: root.kanji
    }

    QVCanvasBackground {
        anchors.fill: parent
    }

    RowLayout {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: details.ch
            textFormat: Text.PlainText
            font.pixelSize: QVType.body.pixelSize
            font.weight: Font.DemiBold
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.Heading
        }
        KanjiShareButton {
            detail: details
        }
    }

    ScrollView {
        id: scroll

        anchors.top: bar.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: availableWidth
        contentHeight: column.implicitHeight + 48
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        ColumnLayout {
            id: column

            x: 24
            y: 24
            width: scroll.availableWidth - 48
            spacing: 24

            KanjiHero {
                Layout.fillWidth: true
                detail: details
            }
            KanjiSection {
                title: qsTr("STROKE ORDER")

                Item {
                    // The diagram, at most 320 wide, centred across the page;
                    // sized from the column's width, which no layout sets.
                    id: diagramRow

                    visible: details.hasDiagram
                    Layout.fillWidth: true
                    Layout.preferredHeight: diagram.height

                    StrokeOrderDiagram {
                        id: diagram

                        objectName: "strokeOrderDiagram"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(320, column.width)
                        height: width * 13 / 11
                        url: details.strokeUrl
                        replayToken: details.replay
                    }
                }
                QVGlassButton {
                    objectName: "kanji-stroke-replay"
                    visible: diagramRow.visible
                    symbol: "arrow.counterclockwise"
                    text: qsTr("Redraw")
                    labelFont: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
                    onClicked: details.redraw()
                }
                Text {
                    objectName: "noStrokeDiagram"
                    visible: !diagramRow.visible
                    text: qsTr("No stroke diagram.")
                    font: QVType.note
                    color: QVColor.inkSubtle
                }
            }
            KanjiSection {
                objectName: "formulaSection"
                visible: details.formula.length > 0
                title: qsTr("FORMULA")

                QVPaperCard {
                    Layout.fillWidth: true
                    implicitHeight: formula.implicitHeight + 32
                    radius: QVRadius.control

                    Text {
                        id: formula

                        x: 16
                        y: 16
                        width: parent.width - 32
                        text: details.formula
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: QVType.note
                        color: QVColor.ink
                    }
                }
            }
            KanjiSection {
                objectName: "breakdownSection"
                visible: details.pieces.length > 0
                title: qsTr("RADICAL BREAKDOWN")

                Repeater {
                    model: details.pieces

                    KanjiRadicalCard {}
                }
            }
            KanjiSection {
                objectName: "relatedSection"
                visible: details.relatedWords.length > 0
                title: qsTr("RELATED WORDS")

                Repeater {
                    model: details.relatedWords

                    KanjiRelatedWordButton {
                        id: word

                        onClicked: details.speakRelated(word.index)
                    }
                }
            }
        }
    }
}
