import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Tanviro.Design

// The dark brand panel at the left of the sign-in screen: its picture (a
// warm light from the top corner over the night, cool at the foot) under a
// veil of the base colour, the watermark and the brand. The picture and a
// hairline keep it apart from a dark form beside it.
Rectangle {
    id: root

    color: QVColor.brandBase
    clip: true

    Shape {
        objectName: "brandPicture"
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.width
                y2: root.height
                GradientStop { position: 0; color: QVColor.brandWarm }
                GradientStop { position: 0.55; color: QVColor.brandBase }
                GradientStop { position: 1; color: QVColor.brandCool }
            }
            startX: 0
            startY: 0

            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }
    Rectangle {
        // The veil.
        anchors.fill: parent
        color: QVColor.alpha(QVColor.brandBase, 0.55)
    }
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: QVColor.edge
    }

    QVEnso {
        x: root.width - size * 0.7
        y: -size * 0.25
        size: 320
        opacity: 0.35
    }

    Text {
        // The watermark glyph, partly cut off at the bottom right.
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: -70
        anchors.bottomMargin: -90
        text: "習"
        font.family: QVType.japaneseSerif
        font.pixelSize: 340
        font.weight: Font.Medium
        color: QVColor.alpha(QVColor.seal, 0.10)
        Accessible.ignored: true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 48
        spacing: 8

        QVHanko {
            glyph: "習"
            size: 88
        }
        Text {
            text: "Tanviro"
            font.pixelSize: 32
            font.weight: Font.Bold
            color: "white"
        }
        Text {
            Layout.topMargin: 4
            Layout.fillWidth: true
            text: qsTr("My Japanese learning road")
            font: QVType.body
            color: Qt.rgba(1, 1, 1, 0.78)
            wrapMode: Text.Wrap
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            QVIcon {
                symbol: "arrow.triangle.2.circlepath"
                size: 13
                color: Qt.rgba(1, 1, 1, 0.66)
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("One account — syncs across iOS · Android · macOS · Web")
                font: QVType.caption
                color: Qt.rgba(1, 1, 1, 0.66)
                wrapMode: Text.Wrap
            }
        }
    }
}
