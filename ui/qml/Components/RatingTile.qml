import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One grade button of the rating bar: in the tiled row a tinted tile (easy
// filled with the accent) with the grade, its key badge and the second line;
// in the compact row a flat button of the grade and the second line.
QVTactileButton {
    id: root

    property int grade: 1
    property string label
    property string detail
    property color tint: QVColor.ink
    property bool compact: false
    readonly property bool filled: grade === 4 && !compact
    readonly property color ink: filled ? QVColor.accentInk : tint
    // The name's size when it has room; the largest size at which it fits
    // beside its key (beside its second line in the compact row), in whole
    // pixels; and the size it is drawn at, which a row of tiles shares.
    readonly property int fullSize: compact ? 14 : 13
    readonly property int fitSize: {
        const room = width - (compact ? detailText.implicitWidth + body.columnSpacing
                                      : keyBadge.implicitWidth + nameRow.spacing) - 1
        return Math.max(6, Math.min(fullSize, Math.floor(fullSize * room / Math.max(1, fullName.advanceWidth))))
    }
    property int labelSize: fitSize

    text: label
    Accessible.name: label + ", " + detail
    implicitHeight: compact ? Math.max(44, body.implicitHeight) + 12 : body.implicitHeight + 20
    implicitWidth: body.implicitWidth + 16

    background: Rectangle {
        radius: 7
        color: root.compact ? "transparent" : (root.filled ? QVColor.accent : QVColor.alpha(root.tint, 0.12))
        border.width: root.compact || root.filled ? 0 : 1
        border.color: QVColor.alpha(root.tint, 0.4)

        QVFocusRing {
            control: root
            radius2: 7
        }
    }

    contentItem: Item {
        implicitWidth: body.implicitWidth
        implicitHeight: body.implicitHeight

        // Never wider than the tile: a narrow tile (the floating card's)
        // draws the grade's name smaller, to fit beside its key.
        GridLayout {
            id: body

            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            flow: root.compact ? GridLayout.LeftToRight : GridLayout.TopToBottom
            rowSpacing: 3
            columnSpacing: 4

            RowLayout {
                id: nameRow

                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                spacing: 6

                Text {
                    objectName: "ratingLabel" + root.grade
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    text: root.label
                    textFormat: Text.PlainText
                    font.pixelSize: root.labelSize
                    font.weight: fullName.font.weight
                    color: root.ink
                }
                Rectangle {
                    id: keyBadge

                    objectName: "ratingKey" + root.grade
                    visible: !root.compact
                    implicitWidth: badge.implicitWidth + 10
                    implicitHeight: badge.implicitHeight + 2
                    radius: 3
                    color: root.filled ? Qt.rgba(1, 1, 1, 0.2) : QVColor.surface
                    border.width: 0.8
                    border.color: root.filled ? Qt.rgba(1, 1, 1, 0.3) : QVColor.alpha(root.tint, 0.45)

                    Text {
                        id: badge

                        anchors.centerIn: parent
                        text: root.grade
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.Medium
                        font.family: "monospace"
                        color: root.ink
                    }
                }
            }
            Text {
                id: detailText

                objectName: "ratingDetail" + root.grade
                Layout.alignment: root.compact ? Qt.AlignVCenter : Qt.AlignHCenter
                text: root.detail
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Medium
                color: root.compact ? QVColor.inkSubtle : root.ink
                opacity: root.compact ? 1 : (root.filled ? 0.85 : 0.8)
            }
        }
    }

    TextMetrics {
        id: fullName

        text: root.label
        font.pixelSize: root.fullSize
        font.weight: root.compact ? Font.DemiBold : Font.Bold
    }
}
