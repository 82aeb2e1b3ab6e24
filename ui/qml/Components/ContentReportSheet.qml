import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The content report sheet for one card: the kind of issue, an optional note
// and the send button. A sent report shows its thanks and closes 0.7 s
// later; a failure shows a line and keeps the learner's choices. Hosts make
// a new sheet for each presentation (a Loader), so each starts afresh.
Popup {
    id: root

    // The card reported, as a plain card value.
    required property var card
    readonly property alias form: form

    parent: Overlay.overlay
    modal: true
    focus: true
    anchors.centerIn: parent
    margins: 8
    width: 440
    padding: 24
    closePolicy: Popup.CloseOnEscape

    ContentReportForm {
        id: form

        app: AppModel
        card: root.card
        onFinished: root.close()
    }

    background: Rectangle {
        radius: QVRadius.modal
        color: QVColor.canvas
        border.width: 1
        border.color: QVColor.edge
    }
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.35)
    }

    component Heading: Text {
        textFormat: Text.PlainText
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.Bold
        color: QVColor.inkSubtle
    }

    // A window too low for the whole sheet scrolls it, the controls that
    // take the focus brought into view.
    contentItem: Flickable {
        id: sheetScroll

        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            width: sheetScroll.width
            spacing: 16

            Text {
                Layout.fillWidth: true
                text: qsTr("Report content issue")
                font.pixelSize: QVType.body.pixelSize
                font.weight: Font.DemiBold
                color: QVColor.ink
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }

            QVPaperCard {
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + 16
                radius: 10

                RowLayout {
                    id: header

                    anchors.fill: parent
                    anchors.margins: 8

                    Text {
                        text: root.card ? root.card.expression : ""
                        textFormat: Text.PlainText
                        font.family: QVType.japaneseSerif
                        font.pixelSize: 24
                        font.weight: Font.Bold
                        color: QVColor.ink
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.card ? root.card.reading : ""
                        textFormat: Text.PlainText
                        font: QVType.caption
                        color: QVColor.inkSubtle
                        elide: Text.ElideRight
                    }
                    Text {
                        text: root.card ? root.card.level : ""
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.micro.pixelSize
                        font.weight: Font.Bold
                        color: QVColor.accent
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 3
                        bottomPadding: 3
                        visible: text.length > 0

                        Rectangle {
                            anchors.fill: parent
                            z: -1
                            radius: height / 2
                            color: QVColor.alpha(QVColor.accent, 0.12)
                        }
                    }
                }
            }

            Heading {
                text: qsTr("ERROR TYPE")
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    model: form.issueKeys

                    delegate: QVButton {
                        id: issueRow

                        required property string modelData
                        required property int index
                        readonly property bool chosen: form.issue === modelData

                        objectName: "reportIssue" + index
                        Layout.fillWidth: true
                        implicitHeight: issueLabel.implicitHeight + 20
                        focusPolicy: Qt.StrongFocus
                        text: qsTranslate("ContentReportSheet", form.issueLabels[index])
                        Accessible.role: Accessible.RadioButton
                        Accessible.checked: chosen
                        onClicked: form.issue = modelData
                        returnFirst: true

                        background: Rectangle {
                            radius: 8
                            color: issueRow.chosen ? QVColor.alpha(QVColor.accent, 0.08) : QVColor.surface
                            border.width: 1
                            border.color: issueRow.chosen ? QVColor.accent : QVColor.edge

                            QVFocusRing {
                                control: issueRow
                                radius2: 8
                            }
                        }
                        contentItem: RowLayout {
                            anchors.fill: parent
                            anchors.margins: 10

                            QVIcon {
                                symbol: issueRow.chosen ? "largecircle.fill.circle" : "circle"
                                size: 15
                                color: issueRow.chosen ? QVColor.accent : QVColor.inkSubtle
                            }
                            Text {
                                id: issueLabel

                                Layout.fillWidth: true
                                text: issueRow.text
                                textFormat: Text.PlainText
                                font.pixelSize: QVType.caption.pixelSize
                                font.weight: issueRow.chosen ? Font.DemiBold : Font.Normal
                                color: QVColor.ink
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }

            Heading {
                text: qsTr("ADDITIONAL NOTES (OPTIONAL)")
            }
            QVTextArea {
                Layout.fillWidth: true
                area.objectName: "reportNote"
                placeholderText: qsTr("Describe the issue or suggest a fix…")
                text: form.note
                onTextChanged: form.note = text
            }

            Text {
                objectName: "reportError"
                Layout.fillWidth: true
                visible: form.errorMessage.length > 0
                text: form.errorMessage
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.sakura
                wrapMode: Text.Wrap
            }
            RowLayout {
                objectName: "reportSent"
                visible: form.sent
                spacing: 6

                QVIcon {
                    symbol: "checkmark.circle.fill"
                    size: 14
                    color: QVColor.matcha
                }
                Text {
                    text: qsTr("Report sent — thanks for contributing!")
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.matcha
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8

                QVTactileButton {
                    id: closeButton

                    objectName: "reportClose"
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    text: qsTr("Close")
                    onClicked: root.close()
                    returnFirst: true
                    contentItem: Text {
                        text: closeButton.text
                        textFormat: Text.PlainText
                        font: QVType.caption
                        color: QVColor.ink
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 6
                        bottomPadding: 6
                    }
                    background: Rectangle {
                        radius: QVRadius.control
                        color: QVColor.surface
                        border.width: 1
                        border.color: QVColor.edge

                        QVFocusRing {
                            control: closeButton
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                QVPrimaryButton {
                    id: sendButton

                    objectName: "reportSend"
                    enabled: !form.sending && !form.sent
                    text: form.sending ? qsTr("Sending…") : qsTr("Send report")
                    symbol: "paperplane.fill"
                    onClicked: form.submit()
                    returnFirst: true
                }
            }
        }
    }
}
