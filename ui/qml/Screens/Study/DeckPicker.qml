import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The idle session's page: the emblem, the review mode, "Start review"
// (also on Return, whichever of the page's own buttons has the focus; a
// control elsewhere that the keys reached takes its Return itself), "By
// lesson" (the lesson picker) and, in the right column, the statistics
// panel. The seal in the corner travels to the first card unless motion is
// reduced. The statistics column keeps its 330 beside the left column; a
// page narrower than both puts it under the left one, and the page scrolls
// down to it, never sideways.
Item {
    id: root

    required property StudyScreenModel screen
    // The page's lesson picker is open: Return is its own then.
    property bool lessonPickerOpen: false
    readonly property alias seal: seal

    signal lessonPickerRequested

    objectName: "deckPicker"

    Flickable {
        id: page

        objectName: "deckPickerPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, columns.implicitHeight)
        flickableDirection: Flickable.VerticalFlick
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        GridLayout {
            id: columns

            // Side by side when the page holds both columns.
            readonly property bool besides: !statsColumn.visible
                                            || page.width - 64 >= leftColumn.implicitWidth + columnSpacing + 330

            x: 32
            width: page.width - 64
            height: page.contentHeight
            columns: besides ? 2 : 1
            columnSpacing: 32
            rowSpacing: 32

            ColumnLayout {
                id: leftColumn

                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumWidth: 960 - 330 - 32
                Layout.alignment: Qt.AlignHCenter
                spacing: 24

                Item {
                    Layout.fillHeight: true
                }
                Item {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 150
                    implicitHeight: 150

                    QVEnso {
                        anchors.centerIn: parent
                        size: 150
                        period: 120
                        opacity: 0.09
                    }
                    Text {
                        anchors.centerIn: parent
                        text: qsTr("青葉堂")
                        font.family: QVType.japaneseSerif
                        font.pixelSize: 46
                        font.weight: Font.Medium
                        color: QVColor.alpha(QVColor.accent, 0.9)
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("My Japanese learning road")
                    font: QVType.body
                    color: QVColor.inkSubtle
                }

                // The review mode, a two-segment picker.
                Row {
                    id: modePicker

                    objectName: "modePicker"
                    Layout.alignment: Qt.AlignHCenter
                    Accessible.name: qsTr("Review mode")
                    spacing: 0

                    Repeater {
                        model: [
                            { mode: "flashcard", title: qsTr("Flashcard") },
                            { mode: "quiz", title: qsTr("Multiple choice") }
                        ]

                        QVTactileButton {
                            id: segment

                            required property var modelData
                            readonly property bool selected: root.screen.mode === modelData.mode

                            objectName: "mode-" + modelData.mode
                            text: modelData.title
                            width: 160
                            implicitHeight: 30
                            checkable: true
                            checked: selected
                            pageReturnFirst: true
                            Accessible.role: Accessible.RadioButton
                            onClicked: root.screen.mode = modelData.mode

                            background: Rectangle {
                                radius: QVRadius.control
                                color: segment.selected ? QVColor.surface : QVColor.alpha(QVColor.ink, 0.05)
                                border.width: 1
                                border.color: segment.selected ? QVColor.alpha(QVColor.accent, 0.5) : QVColor.edge

                                QVFocusRing {
                                    control: segment
                                }
                            }
                            contentItem: Text {
                                text: segment.text
                                textFormat: Text.PlainText
                                font.pixelSize: QVType.caption.pixelSize
                                font.weight: segment.selected ? Font.DemiBold : Font.Normal
                                color: QVColor.ink
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8

                    QVPrimaryButton {
                        objectName: "startReview"
                        text: "▶  " + (root.screen.loading ? qsTr("Loading…") : qsTr("Start review"))
                        enabled: !root.screen.loading
                        pageReturnFirst: true
                        implicitWidth: Math.max(160, contentItem.implicitWidth + 48)
                        onClicked: root.screen.startReview()
                    }
                    QVGlassButton {
                        objectName: "study-by-lesson"
                        text: qsTr("By lesson")
                        symbol: "books.vertical"
                        tint: QVColor.accent
                        enabled: !root.screen.loading
                        pageReturnFirst: true
                        onClicked: root.lessonPickerRequested()
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Cards closest to being forgotten are prioritized by FSRS.")
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
                RowLayout {
                    objectName: "offlineLabel"
                    Layout.alignment: Qt.AlignHCenter
                    visible: AppModel.isOfflineDeck
                    spacing: 4

                    QVIcon {
                        symbol: "wifi.slash"
                        size: 12
                        color: QVColor.ochre
                    }
                    Text {
                        text: qsTr("Offline — studying from local cache")
                        font: QVType.micro
                        color: QVColor.ochre
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }

            // The statistics panel.
            ColumnLayout {
                id: statsColumn

                Layout.preferredWidth: 330
                Layout.minimumWidth: 330
                // 330 wide under the left column too, centred under it.
                Layout.fillWidth: false
                Layout.fillHeight: columns.besides
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                visible: statsPanelSlot.item !== null

                // Beside the left column, clear of the seal in the corner.
                Item {
                    Layout.minimumHeight: columns.besides ? seal.y + seal.height + 12 : 0
                }
                Loader {
                    id: statsPanelSlot

                    objectName: "statsPanelSlot"
                    Layout.fillWidth: true
                    sourceComponent: StudyStatsPanel {}
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }

    QVHanko {
        id: seal

        objectName: "pickerSeal"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        glyph: "学"
        size: 30
        visible: !QVMotion.reduceMotion
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.visible && !root.screen.loading && !root.lessonPickerOpen
        onActivated: root.screen.startReview()
    }
}
