pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// The roadmap's hero card: a large 路 behind the heading, the motto and the
// progress trail, one circle per level joined by lines, filled up to the
// learner's level.
QVPaperCard {
    id: root

    property int currentIndex: 0

    objectName: "roadmapHero"
    radius: QVRadius.card
    // The glyph and the heading share the padded box, aligned to its
    // bottom: the taller of them sets the card's height.
    implicitHeight: Math.max(stack.implicitHeight, glyph.implicitHeight) + 48

    Text {
        id: glyph

        objectName: "roadmapGlyph"
        anchors.right: parent.right
        anchors.rightMargin: 24 + 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        text: "路"
        font.family: QVType.japaneseSerif
        font.pixelSize: 120
        font.weight: Font.Medium
        color: QVColor.alpha(QVColor.accent, 0.1)
        Accessible.ignored: true
    }

    ColumnLayout {
        id: stack

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        spacing: 8

        Text {
            text: qsTr("Your JLPT road")
            font.family: QVType.japaneseSerif
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: QVColor.ink
            Accessible.role: Accessible.Heading
        }
        // It wraps short of the 路, which no word is drawn over.
        Text {
            Layout.fillWidth: true
            Layout.rightMargin: glyph.width + 8
            text: qsTr("A thousand-mile journey begins with one step")
            font: QVType.caption
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
        }
        RowLayout {
            objectName: "progressTrail"
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 0

            Repeater {
                model: 9 // five circles with four lines between them

                Rectangle {
                    required property int index
                    readonly property int level: Math.floor(index / 2)
                    readonly property bool circle: index % 2 === 0
                    readonly property bool reached: circle ? level <= root.currentIndex : level < root.currentIndex

                    objectName: (circle ? "trailCircle" : "trailLine") + level
                    Layout.fillWidth: !circle
                    implicitWidth: circle ? 10 : 0
                    implicitHeight: circle ? 10 : 2
                    radius: circle ? 5 : 0
                    color: reached ? QVColor.accent : QVColor.alpha(QVColor.inkSubtle, 0.3)
                }
            }
        }
    }
}
