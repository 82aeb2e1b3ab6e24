import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The four grade buttons, "Forgot" to "Easy", on the keys 1 to 4 while
// `keysEnabled` (a screen that owns those keys itself turns them off). The
// second line of each is its entry of `previews` (again first), else its digit.
ColumnLayout {
    id: root

    property var previews: []
    property bool compact: false
    property bool keysEnabled: true

    signal rated(int grade)

    readonly property var grades: [
        { grade: 1, label: qsTr("Forgot"), tint: QVColor.sakura },
        { grade: 2, label: qsTr("Hard"), tint: QVColor.ochre },
        { grade: 3, label: qsTr("Remembered"), tint: QVColor.matcha },
        { grade: 4, label: qsTr("Easy"), tint: QVColor.action }
    ]

    // The size the four names are drawn at: the largest at which each fits
    // its tile.
    readonly property int labelSize: {
        let least = 14
        for (let i = 0; i < tiles.count; ++i) {
            const tile = tiles.itemAt(i)
            if (tile)
                least = Math.min(least, tile.tile.fitSize)
        }
        return least
    }

    function detail(grade: int): string {
        const text = root.previews && grade - 1 < root.previews.length ? root.previews[grade - 1] : ""
        return text && text.length > 0 ? text : String(grade)
    }

    spacing: 4

    Text {
        Layout.alignment: Qt.AlignHCenter
        visible: !root.compact
        text: qsTr("RATE YOUR RECALL")
        font.pixelSize: QVType.micro.pixelSize
        font.weight: Font.DemiBold
        font.letterSpacing: 1.2
        color: QVColor.inkSubtle
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: root.compact ? 0 : 10

        Repeater {
            id: tiles

            model: root.grades

            RowLayout {
                id: cell

                required property var modelData
                required property int index
                readonly property alias tile: tile

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 0

                RatingTile {
                    id: tile

                    objectName: "rate" + cell.modelData.grade
                    Layout.fillWidth: true
                    grade: cell.modelData.grade
                    label: cell.modelData.label
                    tint: cell.modelData.tint
                    compact: root.compact
                    detail: root.detail(cell.modelData.grade)
                    labelSize: root.labelSize
                    onClicked: root.rated(cell.modelData.grade)
                }
                Rectangle {
                    visible: root.compact && cell.index < 3
                    implicitWidth: 1
                    implicitHeight: 18
                    color: QVColor.alpha(QVColor.inkSubtle, 0.2)
                }
                Shortcut {
                    sequence: String(cell.modelData.grade)
                    enabled: root.keysEnabled && root.visible && root.enabled
                    autoRepeat: false
                    onActivated: root.rated(cell.modelData.grade)
                }
            }
        }
    }
}
