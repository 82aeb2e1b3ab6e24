pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The word look-up of a Japanese text: the service splits `text` into words,
// shown as chips that flow like lines of text; a click opens the word's card
// (reading, level, root form, Sino-Vietnamese reading, meaning, Listen and
// Save) under the chips, and a legend explains the chip colours. While the
// request runs it says "Analyzing…"; a failure offers "Try again". The text
// is set once, when the page is made; the page loads when it is completed.
FocusScope {
    id: root

    property string text
    readonly property AnnotatedTextModel annotations: annotations

    objectName: "annotatedTextPage"
    Component.onCompleted: annotations.load()

    AnnotatedTextModel {
        id: annotations

        text: root.text
    }

    Rectangle {
        anchors.fill: parent
        color: QVColor.canvas
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 6

            QVIcon {
                symbol: "text.magnifyingglass"
                size: 14
                color: QVColor.ink
            }
            Text {
                text: qsTr("Look up words in lesson")
                font.pixelSize: QVType.caption.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.ink
                Accessible.role: Accessible.Heading
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "annoWordCount"
                text: Counts.text(annotations.tokens.count, qsTr("%1 word"), qsTr("%1 words"))
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: QVColor.alpha(QVColor.inkSubtle, 0.3)
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "annoLoading"
                anchors.centerIn: parent
                visible: annotations.loading
                spacing: 8

                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: parent.visible
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Analyzing…")
                    font: QVType.note
                    color: QVColor.inkSubtle
                }
            }
            EmptyState {
                objectName: "annoFailure"
                anchors.fill: parent
                visible: !annotations.loading && annotations.failed
                symbol: "wifi.slash"
                title: qsTr("Couldn't analyze")
                text: qsTr("Check the server and try again.")
                actionText: qsTr("Try again")
                onActionTriggered: annotations.load()
            }
            ScrollView {
                id: scroll

                objectName: "annoTokens"
                anchors.fill: parent
                visible: !annotations.loading && !annotations.failed
                contentWidth: availableWidth
                contentHeight: content.implicitHeight + 24
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn

                ColumnLayout {
                    id: content

                    width: scroll.availableWidth
                    spacing: 24

                    FlowLayout {
                        objectName: "annoChips"
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.topMargin: 8
                        Layout.preferredHeight: implicitHeight
                        spacing: 2
                        rowSpacing: 16

                        Repeater {
                            model: annotations.tokens

                            TokenChip {
                                selected: index === annotations.selected
                                onClicked: annotations.select(index)
                            }
                        }
                    }
                    AnnotatedCardSlot {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        annotations: annotations
                    }
                    RowLayout {
                        objectName: "annoLegend"
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        spacing: 16

                        QVButtonLabel {
                            symbol: "circle.fill"
                            text: qsTr("Kanji")
                            color: QVColor.accent
                            font: QVType.micro
                        }
                        QVButtonLabel {
                            symbol: "circle.fill"
                            text: qsTr("Kana/consonant")
                            color: QVColor.ink
                            font: QVType.micro
                        }
                    }
                }
            }
        }
    }
}
