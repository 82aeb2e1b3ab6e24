pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The dictionary section: the search column (field, type picker, level
// chips and the results) beside the detail pane, under a bar with the
// "Lookup tools" menu, whose tools are pushed onto the detail column's
// stack. With an empty field the chosen level is listed; the learner's
// level is listed when the page comes into view with no filter.
FocusScope {
    id: root

    property string section: "dictionary"
    property WindowNavigator navigator
    readonly property DictionaryModel screen: DictionaryModel {}

    // Pushes a lookup tool, which takes the keyboard at once, while the menu
    // is still open: closing, the menu gives it back to none of the pages.
    // Chosen with the keys (`byKeys`), the tool's first control shows its
    // focus ring.
    function openTool(page: Component, byKeys: bool) {
        if (!root.StackView.view)
            return
        const tool = root.StackView.view.push(page, { openedByKeys: byKeys })
        tool.forceActiveFocus(byKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }

    objectName: "page-dictionary"
    Accessible.name: qsTr("Dictionary")
    StackView.onActivating: root.screen.appear()
    Component.onCompleted: if (!root.StackView.view) root.screen.appear()

    QVCanvasBackground {
        anchors.fill: parent
    }

    PageTitleBar {
        id: bar

        objectName: "dictionaryTitleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: qsTr("Dictionary")

        QVTactileButton {
            id: toolsButton

            objectName: "lookupTools"
            text: qsTr("Lookup tools")
            implicitWidth: 32
            implicitHeight: 32
            onClicked: toolsMenu.open()
            contentItem: QVIcon {
                symbol: "books.vertical"
                size: 18
                color: QVColor.action
            }
            background: Item {
                QVFocusRing {
                    control: toolsButton
                }
            }

            Menu {
                id: toolsMenu

                objectName: "lookupToolsMenu"
                y: toolsButton.height
                x: toolsButton.width - width

                QVMenuItem {
                    objectName: "toolKana"
                    text: qsTr("Kana chart")
                    icon.source: "qrc:/qt/qml/Tanviro/Design/icons/character.ja.svg"
                    icon.color: QVColor.action
                    onTriggered: root.openTool(kanaPage, visualFocus)
                }
                QVMenuItem {
                    objectName: "toolConjugation"
                    text: qsTr("Conjugate verb")
                    icon.source: "qrc:/qt/qml/Tanviro/Design/icons/arrow.triangle.branch.svg"
                    icon.color: QVColor.action
                    onTriggered: root.openTool(conjugationPage, visualFocus)
                }
                QVMenuItem {
                    objectName: "toolHanviet"
                    text: qsTr("Sino-Vietnamese rules")
                    icon.source: "qrc:/qt/qml/Tanviro/Design/icons/character.bubble.svg"
                    icon.color: QVColor.action
                    onTriggered: root.openTool(hanvietPage, visualFocus)
                }
            }
        }
    }
    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        spacing: 0

        DictMasterColumn {
            Layout.preferredWidth: 320
            Layout.fillHeight: true
            screen: root.screen
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: QVColor.edge
        }
        DictionaryDetailPane {
            Layout.fillWidth: true
            Layout.fillHeight: true
            screen: root.screen
            onPronounceRequested: text => {
                AppModel.pronunciationSeed = text
                if (root.navigator)
                    root.navigator.go("pronunciation")
            }
        }
    }

    Component {
        id: kanaPage

        KanaBoardPage {}
    }
    Component {
        id: conjugationPage

        ConjugationReferencePage {}
    }
    Component {
        id: hanvietPage

        HanvietRulesPage {}
    }
}
