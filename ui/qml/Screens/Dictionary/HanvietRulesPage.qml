pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tanviro
import Tanviro.Design

// "Sino-Vietnamese rules": the service's sound-correspondence rules, each
// with its accuracy badge, onsets, rimes and corpus count. Loaded once each
// time the page is opened; an empty or failed reply shows a placeholder.
// The page takes the keyboard as it opens, and its first rule as the rules
// come; Tab goes from rule to rule.
FocusScope {
    id: root

    readonly property HanvietRulesModel rules: HanvietRulesModel {}
    // Opened with the keys: the first rule shows its focus ring.
    property bool openedByKeys: false

    function back() {
        if (root.StackView.view)
            root.StackView.view.pop()
    }

    // The first rule takes the keyboard from the page itself (just opened,
    // the rules just come), never from a control the learner went to.
    function focusFirstRule() {
        const first = list.itemAtIndex(0)
        if (first && root.Window.activeFocusItem === root)
            first.forceActiveFocus(root.openedByKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }

    objectName: "hanvietRulesPage"
    Keys.onEscapePressed: back()
    StackView.onActivated: {
        forceActiveFocus(openedByKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
        focusFirstRule()
    }
    Component.onCompleted: rules.load()

    QVCanvasBackground {
        anchors.fill: parent
    }
    ToolPageBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        title: qsTr("Sino-Vietnamese rules")
        onBack: root.back()
    }

    ColumnLayout {
        objectName: "rulesLoading"
        anchors.centerIn: parent
        visible: !root.rules.loaded
        spacing: 12

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
        }
        Text {
            text: qsTr("Loading rules…")
            font: QVType.caption
            color: QVColor.inkSubtle
        }
    }
    EmptyState {
        objectName: "rulesEmpty"
        anchors.fill: parent
        anchors.topMargin: bar.height + 32
        visible: root.rules.loaded && root.rules.count === 0
        symbol: "character.bubble"
        title: qsTr("No rules")
        text: qsTr("Server returned no data — try again later.")
    }
    ListView {
        id: list

        objectName: "rulesList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 12
        visible: root.rules.loaded && root.rules.count > 0
        model: root.rules
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        delegate: T.Control {
            id: row

            required property int index
            required property string name
            required property bool hasAccuracy
            required property string accuracyText
            required property bool highAccuracy
            required property string onsetLine
            required property string rimeLine
            required property string corpusLine
            required property string accessibleLabel

            objectName: "rule-" + index
            width: ListView.view.width - 48
            x: 24
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.ListItem
            Accessible.name: accessibleLabel
            Component.onCompleted: {
                if (index === 0)
                    Qt.callLater(root.focusFirstRule)
            }

            background: Item {
                QVFocusRing {
                    control: row
                }
            }
            contentItem: ColumnLayout {
                spacing: 4

                Item {
                    implicitHeight: 8
                }
                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        objectName: "ruleName"
                        Layout.fillWidth: true
                        text: row.name
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.body.pixelSize
                        font.weight: Font.DemiBold
                        color: QVColor.ink
                        wrapMode: Text.Wrap
                    }
                    QVCapsule {
                        objectName: "accuracyBadge"
                        visible: row.hasAccuracy
                        text: row.accuracyText
                        font.pixelSize: QVType.micro.pixelSize
                        font.weight: Font.DemiBold
                        textColor: QVColor.accentInk
                        color: row.highAccuracy ? QVColor.matcha : QVColor.accent
                    }
                }
                Text {
                    objectName: "onsetLine"
                    Layout.fillWidth: true
                    text: row.onsetLine
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.inkSubtle
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "rimeLine"
                    Layout.fillWidth: true
                    text: row.rimeLine
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.inkSubtle
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "corpusLine"
                    text: row.corpusLine
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                    opacity: 0.7
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    implicitHeight: 1
                    color: QVColor.edge
                }
            }
        }
    }
}
