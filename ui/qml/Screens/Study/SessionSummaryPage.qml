import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The end of a session: the seal, the cards done, the minutes, the
// accuracy, the grade breakdown, and the ways on: a new deck or home.
Flickable {
    id: root

    required property StudyStore store
    required property StudyScreenModel screen
    readonly property var ratings: store.ratingValues
    readonly property var grades: [
        { grade: 1, label: qsTr("Forgot"), tint: QVColor.sakura },
        { grade: 2, label: qsTr("Hard"), tint: QVColor.ochre },
        { grade: 3, label: qsTr("Remembered"), tint: QVColor.matcha },
        { grade: 4, label: qsTr("Easy"), tint: QVColor.action }
    ]

    function count(grade: int): int {
        return ratings.filter(r => r === grade).length
    }

    objectName: "sessionSummary"
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    component Tile: Rectangle {
        property alias value: valueText.text
        property alias caption: captionText.text

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: tileColumn.implicitHeight + 32
        radius: 7
        color: QVColor.surface

        ColumnLayout {
            id: tileColumn

            anchors.centerIn: parent
            spacing: 4

            Text {
                id: valueText

                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                font.family: QVType.japaneseSerif
                font.pixelSize: 26
                font.weight: Font.Bold
                color: QVColor.accent
            }
            Text {
                id: captionText

                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                font: QVType.micro
                color: QVColor.inkSubtle
            }
        }
    }

    ColumnLayout {
        id: column

        x: Math.max(24, (root.width - width) / 2)
        y: 24
        width: Math.min(560, root.width - 48)
        spacing: 32

        // The seal "完了", tilted.
        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: sealText.implicitWidth + 32
            implicitHeight: sealText.implicitHeight + 32
            rotation: -5

            Text {
                id: sealText

                anchors.centerIn: parent
                text: qsTr("完了")
                font.family: QVType.japaneseSerif
                font.pixelSize: 44
                font.weight: Font.Bold
                color: QVColor.accent
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: "transparent"
                border.width: 3
                border.color: QVColor.accent
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 6
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: QVColor.accent
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 4

            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Review session complete")
                font.family: QVType.japaneseSerif
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: QVColor.ink
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Every stroke deepens memory — steady progress each day.")
                font: QVType.caption
                color: QVColor.inkSubtle
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            Tile {
                objectName: "summaryReviewed"
                value: root.store.doneCount
                caption: qsTr("REVIEWED CARDS")
            }
            Tile {
                objectName: "summaryMinutes"
                value: (root.store.doneCount, root.store.elapsedMinutes())
                caption: qsTr("MINUTES")
            }
            Tile {
                objectName: "summaryAccuracy"
                value: root.screen.accuracyLabel
                caption: qsTr("ACCURACY")
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: breakdown.implicitHeight + 32
            radius: 10
            color: QVColor.surface

            ColumnLayout {
                id: breakdown

                anchors.fill: parent
                anchors.margins: 16
                spacing: 8

                Text {
                    text: qsTr("Card rating breakdown")
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.inkSubtle
                }
                // The proportion bar: one segment per grade given.
                Item {
                    id: bar

                    objectName: "summaryBar"
                    Layout.fillWidth: true
                    implicitHeight: 8
                    clip: true

                    Row {
                        spacing: 2

                        Repeater {
                            model: root.grades

                            Rectangle {
                                required property var modelData
                                readonly property int n: root.count(modelData.grade)

                                visible: n > 0
                                width: n * bar.width / Math.max(root.ratings.length, 1)
                                height: 8
                                radius: 4
                                color: modelData.tint
                            }
                        }
                    }
                }
                Row {
                    objectName: "summaryLegend"
                    spacing: 24

                    Repeater {
                        model: root.grades

                        Row {
                            required property var modelData
                            readonly property int n: root.count(modelData.grade)

                            visible: n > 0
                            spacing: 4

                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 8
                                height: 8
                                radius: 4
                                color: modelData.tint
                            }
                            Text {
                                text: modelData.label + " " + n
                                textFormat: Text.PlainText
                                font: QVType.caption
                                color: QVColor.ink
                            }
                        }
                    }
                }
            }
        }
        QVPrimaryButton {
            objectName: "continueNewDeck"
            Layout.fillWidth: true
            text: qsTr("Continue with new deck")
            onClicked: root.screen.continueWithNewDeck()
        }
        QVTactileButton {
            id: home

            objectName: "backHome"
            Layout.fillWidth: true
            text: qsTr("Back to home")
            implicitHeight: homeLabel.implicitHeight + 20
            onClicked: root.store.reset()

            background: Rectangle {
                radius: QVRadius.control
                color: QVColor.glass
                border.width: 1
                border.color: QVColor.edge

                QVFocusRing {
                    control: home
                }
            }
            contentItem: Text {
                id: homeLabel

                text: home.text
                textFormat: Text.PlainText
                font.pixelSize: QVType.body.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
