import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The "Add" page: one tile per section that is not a tab, under the group
// headings, three tiles a row. A tile asks to open its section.
Item {
    id: root

    property string section: "more"
    property WindowNavigator navigator

    signal open(string section)

    objectName: "page-more"

    QVCanvasBackground {
        anchors.fill: parent
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            x: 24
            y: 24
            width: scroll.availableWidth - 48
            spacing: 24

            Text {
                text: qsTr("Add")
                font: QVType.title
                color: QVColor.ink
            }

            Repeater {
                model: root.navigator ? root.navigator.moreGroups : []

                ColumnLayout {
                    id: group

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: 24

                    Text {
                        text: group.modelData.title.toUpperCase()
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: QVColor.inkSubtle
                        Accessible.role: Accessible.Heading
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: 3
                        columnSpacing: 16
                        rowSpacing: 16

                        Repeater {
                            model: group.modelData.sections

                            MoreTile {
                                required property var modelData

                                Layout.fillWidth: true
                                Layout.preferredWidth: 10
                                title: modelData.title
                                symbol: modelData.symbol
                                objectName: "tile-" + modelData.id
                                onClicked: root.open(modelData.id)
                            }
                        }
                    }
                }
            }
            Item {
                Layout.preferredHeight: 24
            }
        }
    }
}
