import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The kanji card's details on its back: stroke count, radicals and the on
// and kun readings, loaded by the face's model. While loading a small
// spinner shows; a failed or unmatched load shows the header alone.
CardSection {
    id: root

    required property CardFaceModel face
    readonly property bool shown: true

    objectName: "card-kanji-meta"
    caption: qsTr("KANJI")
    alignment: Qt.AlignLeft
    trailing: Row {
        visible: root.face.kanjiStrokes > 0
        spacing: 4

        QVIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "draw"
            size: QVType.micro.pixelSize
            color: QVColor.inkSubtle
        }
        Text {
            objectName: "kanjiStrokes"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.face.kanjiStrokes > 0
            text: Counts.text(root.face.kanjiStrokes, qsTr("%1 stroke"), qsTr("%1 strokes"))
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }

    BusyIndicator {
        objectName: "kanjiSpinner"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 20
        implicitHeight: 20
        visible: root.face.kanjiState === "loading"
        running: visible
    }
    RowLayout {
        objectName: "kanjiRadicals"
        spacing: 6
        visible: root.face.kanjiState === "loaded" && root.face.kanjiRadicals.length > 0

        Repeater {
            model: root.face.kanjiRadicals

            delegate: Rectangle {
                required property string modelData

                implicitWidth: 28
                implicitHeight: 28
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: QVColor.edge

                Text {
                    anchors.centerIn: parent
                    text: parent.modelData
                    textFormat: Text.PlainText
                    font: QVType.note
                    color: QVColor.ink
                }
            }
        }
        Text {
            text: qsTr("radicals")
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
    RowLayout {
        spacing: 16
        visible: root.face.kanjiState === "loaded"

        Text {
            objectName: "kanjiOn"
            visible: text.length > 0
            text: root.face.kanjiOnText
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
        Text {
            objectName: "kanjiKun"
            visible: text.length > 0
            text: root.face.kanjiKunText
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
        }
    }
}
