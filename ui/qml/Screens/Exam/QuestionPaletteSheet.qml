pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The palette sheet over the answer sheet, half the window high: one circle
// per question coloured by its state (an ink ring on the question on screen,
// an ochre dot when flagged) and the colour key. A circle jumps to its
// question and closes the sheet, as "Xong" and Escape do.
Popup {
    id: root

    required property ExamScreenModel screen

    objectName: "examPaletteSheet"
    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(480, parent ? parent.width - 48 : 480)
    height: parent ? parent.height / 2 : 300
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: screen.showSheet = false

    background: Rectangle {
        radius: QVRadius.modal
        color: QVColor.canvas
        border.width: 1
        border.color: QVColor.edge
    }
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.35)
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16

            Item {
                implicitWidth: done.implicitWidth
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Question palette")
                font.pixelSize: QVType.body.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.ink
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }
            QVLinkButton {
                id: done

                objectName: "examSheetDone"
                text: qsTr("Xong")
                textFont: Qt.font({ pixelSize: QVType.body.pixelSize, weight: Font.DemiBold })
                onClicked: root.close()
            }
        }
        ScrollView {
            id: scroll

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                width: scroll.availableWidth
                spacing: 0

                GridLayout {
                    Layout.fillWidth: true
                    Layout.margins: 24
                    columns: 5
                    columnSpacing: 8
                    rowSpacing: 8

                    Repeater {
                        model: root.screen.palette

                        QVTactileButton {
                            id: cell

                            required property int index
                            required property int number
                            required property int cellState
                            required property bool flagged
                            required property bool current
                            readonly property var look: root.screen.sheetCellLook(cellState, current)

                            objectName: "exam-cell-" + index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            implicitHeight: 44
                            text: String(number)
                            background: Item {
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 44
                                    height: 44
                                    radius: 22
                                    color: QVColor[cell.look.fill.token]
                                    border.width: cell.look.borderWidth
                                    border.color: QVColor[cell.look.border.token]
                                }
                                Rectangle {
                                    visible: cell.flagged
                                    // The 44 px circle's top-trailing corner, 4 px further out.
                                    x: (parent.width + 44) / 2 - width + 4
                                    y: (parent.height - 44) / 2 - 4
                                    width: 10
                                    height: 10
                                    radius: 5
                                    color: QVColor.ochre
                                    border.width: 1.5
                                    border.color: QVColor.canvas
                                }
                                QVFocusRing {
                                    anchors.centerIn: parent
                                    anchors.fill: undefined
                                    width: 50
                                    height: 50
                                    control: cell
                                    radius2: 22
                                }
                            }
                            contentItem: Text {
                                text: cell.text
                                textFormat: Text.PlainText
                                font.pixelSize: QVType.caption.pixelSize
                                font.weight: Font.DemiBold
                                color: QVColor[cell.look.text.token]
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            onClicked: root.screen.jumpFromSheet(index)
                        }
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    Layout.bottomMargin: 24
                    spacing: 24

                    Repeater {
                        model: root.screen.sheetLegend

                        PaletteLegend {
                            required property var modelData

                            paint: modelData.paint
                            border: modelData.border
                            text: modelData.text
                        }
                    }
                }
            }
        }
    }

    Connections {
        target: root.screen

        function onShowSheetChanged() {
            if (root.screen.showSheet)
                root.open()
            else
                root.close()
        }
    }
    Component.onCompleted: {
        if (screen.showSheet)
            open()
    }
}
