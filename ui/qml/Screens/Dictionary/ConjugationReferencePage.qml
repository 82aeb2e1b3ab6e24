pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro
import Tanviro.Design

// "Conjugate verb": a typed verb is looked up on the service and conjugated
// by the core library, fifteen forms with their hints and listen buttons;
// with no usable hit the typed text is conjugated as the class picked in the
// hint card, which stays under a result that class gave. Leaving the page
// stops the speech. The verb field takes the keyboard as the page opens.
FocusScope {
    id: root

    readonly property ConjugationModel conjugation: ConjugationModel {}
    // Opened with the keys: the verb field takes the focus as from Tab.
    property bool openedByKeys: false

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    objectName: "conjugationPage"
    Keys.onEscapePressed: back()
    StackView.onActivated: forceActiveFocus(openedByKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
    StackView.onDeactivating: root.conjugation.stop()
    Component.onDestruction: root.conjugation.stop()

    QVCanvasBackground {
        anchors.fill: parent
    }
    ToolPageBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        title: qsTr("Conjugate verb")
        onBack: root.back()
    }

    Flickable {
        id: scroll

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        ColumnLayout {
            id: column

            width: Math.min(640, scroll.width - 40)
            x: (scroll.width - width) / 2
            y: 20
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                QVPaperCard {
                    Layout.fillWidth: true
                    implicitHeight: 44
                    radius: 7

                    T.TextField {
                        id: field

                        objectName: "conjugationField"
                        anchors.fill: parent
                        focus: true
                        leftPadding: 16
                        rightPadding: 16
                        verticalAlignment: TextInput.AlignVCenter
                        font: QVType.body
                        color: QVColor.ink
                        selectionColor: QVColor.alpha(QVColor.accent, 0.35)
                        selectedTextColor: QVColor.ink
                        selectByMouse: true
                        placeholderText: qsTr("Enter a verb — 食べる, 書く…")
                        Accessible.name: placeholderText
                        text: root.conjugation.query
                        onTextEdited: root.conjugation.query = text
                        onAccepted: root.conjugation.lookup()

                        Text {
                            anchors.fill: parent
                            anchors.leftMargin: 16
                            verticalAlignment: Text.AlignVCenter
                            text: field.placeholderText
                            textFormat: Text.PlainText
                            font: field.font
                            color: QVColor.alpha(QVColor.inkSubtle, 0.8)
                            elide: Text.ElideRight
                            visible: field.text.length === 0 && field.preeditText.length === 0
                        }
                        QVFocusRing {
                            control: field
                            radius2: 7
                        }
                    }
                }
                QVPrimaryButton {
                    id: lookUp

                    objectName: "conjugation-lookup"
                    implicitHeight: 44
                    enabled: root.conjugation.canLookUp
                    text: root.conjugation.searching ? "" : qsTr("Look up")
                    Accessible.name: qsTr("Look up")
                    onClicked: root.conjugation.lookup()

                    BusyIndicator {
                        objectName: "conjugationSpinner"
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        running: root.conjugation.searching
                        visible: running
                    }
                }
            }
            Text {
                objectName: "conjugationError"
                Layout.fillWidth: true
                visible: root.conjugation.errorMessage.length > 0
                text: root.conjugation.errorMessage
                textFormat: Text.PlainText
                font: QVType.caption
                color: QVColor.sakura
                wrapMode: Text.Wrap
            }
            ConjugationResultCards {
                objectName: "conjugationResult"
                Layout.fillWidth: true
                visible: root.conjugation.hasResult
                conjugation: root.conjugation
            }
            ConjugationHintCard {
                objectName: "conjugationHint"
                Layout.fillWidth: true
                visible: root.conjugation.pickerShown
                conjugation: root.conjugation
            }
        }
    }
}
