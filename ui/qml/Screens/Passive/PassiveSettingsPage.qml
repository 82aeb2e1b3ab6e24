import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// Passive learning's settings: one form whose every edit is saved at once and
// reaches the floating panel. Its model is made with the page and goes with
// it. Pushed from Settings, it has a way back ("‹ Settings" and Escape).
FocusScope {
    id: root

    property string section: "passive"
    property WindowNavigator navigator
    property bool canGoBack: false
    readonly property alias form: passiveForm

    function back() {
        if (root.canGoBack && root.StackView.view)
            root.StackView.view.pop()
    }

    objectName: "page-passive"
    Keys.onEscapePressed: event => {
        if (root.canGoBack)
            root.back()
        else
            event.accepted = false
    }
    Component.onCompleted: passiveForm.appear()

    PassiveSettingsModel {
        id: passiveForm
    }

    QVCanvasBackground {
        anchors.fill: parent
    }

    QVLinkButton {
        id: backButton

        objectName: "backButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 16
        visible: root.canGoBack
        text: qsTr("‹ Settings")
        textFont: QVType.body
        onClicked: root.back()
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        anchors.topMargin: root.canGoBack ? backButton.height + 16 : 0
        contentWidth: availableWidth

        ColumnLayout {
            id: column

            x: Math.max(24, (scroll.availableWidth - width) / 2)
            width: Math.min(640, scroll.availableWidth - 48)
            spacing: 20

            Text {
                objectName: "passive-title"
                Layout.topMargin: 24
                text: qsTr("Passive learning")
                font: QVType.title
                color: QVColor.ink
                Accessible.role: Accessible.Heading
            }
            QVPaperCard {
                objectName: "passive-preview"
                Layout.fillWidth: true
                visible: passiveForm.preview.hasCard
                implicitHeight: player.implicitHeight + 28
                Accessible.role: Accessible.Grouping
                Accessible.name: qsTr("Preview")

                PassiveCardPlayer {
                    id: player

                    x: 16
                    y: 14
                    width: parent.width - 32
                    preview: passiveForm.preview
                    form: passiveForm
                }
            }
            PassiveScheduleSection {
                Layout.fillWidth: true
                form: passiveForm
            }
            PassiveCardSection {
                Layout.fillWidth: true
                form: passiveForm
            }
            PassivePlacementSection {
                Layout.fillWidth: true
                Layout.bottomMargin: 24
                form: passiveForm
            }
        }
    }
}
