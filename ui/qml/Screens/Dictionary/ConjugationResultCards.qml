pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The conjugation on show: the header (the verb, its reading and meaning,
// its group and a listen button) over the listed forms.
ColumnLayout {
    id: root

    required property ConjugationModel conjugation

    spacing: 16

    QVPaperCard {
        Layout.fillWidth: true
        implicitHeight: header.implicitHeight + 32
        radius: 10

        RowLayout {
            id: header

            anchors.fill: parent
            anchors.margins: 16
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                // Fills the row's free width even with no meaning line, so the
                // capsule and the speaker keep to the row's end.
                Text {
                    objectName: "resolvedExpr"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    text: root.conjugation.resolvedExpr
                    textFormat: Text.PlainText
                    font: QVType.headline
                    color: QVColor.ink
                }
                Text {
                    objectName: "resolvedReading"
                    visible: text.length > 0
                    text: root.conjugation.resolvedReading
                    textFormat: Text.PlainText
                    font: QVType.caption
                    color: QVColor.inkSubtle
                }
                Text {
                    objectName: "resolvedMeaning"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.conjugation.resolvedMeaning
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                    wrapMode: Text.Wrap
                }
            }
            QVCapsule {
                objectName: "groupCapsule"
                text: root.conjugation.groupCaption
                font.pixelSize: QVType.micro.pixelSize
                font.weight: Font.Bold
                textColor: QVColor.washi
                color: QVColor.navy
                verticalPadding: 4
            }
            ListenButton {
                objectName: "listenVerb"
                text: qsTr("Listen to %1").arg(root.conjugation.resolvedExpr)
                iconSize: 18
                onClicked: root.conjugation.speak(root.conjugation.resolvedExpr)
            }
        }
    }
    QVPaperCard {
        Layout.fillWidth: true
        implicitHeight: forms.implicitHeight + 16
        radius: 10

        ColumnLayout {
            id: forms

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            anchors.topMargin: 8
            spacing: 0

            Repeater {
                model: root.conjugation.forms

                ConjugationFormRow {
                    required property int index

                    objectName: "form-" + index
                    Layout.fillWidth: true
                    onListen: text => root.conjugation.speak(text)
                }
            }
        }
    }
}
