import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The verb card's conjugation table on its back: the verb group and one cell
// per form, the form over its Japanese label, two to a row.
CardSection {
    id: root

    required property CardFaceModel face

    objectName: "card-conjugation"
    readonly property bool shown: face.hasConjugation
    visible: shown
    caption: qsTr("VERB CONJUGATION")
    alignment: Qt.AlignLeft
    trailing: Text {
        text: root.face.conjugationGroup
        textFormat: Text.PlainText
        font: QVType.micro
        color: QVColor.inkSubtle
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: 4

        Repeater {
            model: root.face.conjugationForms

            delegate: ColumnLayout {
                required property var modelData

                Layout.fillWidth: true
                Layout.preferredWidth: 10
                spacing: 1

                Text {
                    Layout.fillWidth: true
                    text: parent.modelData.expression
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.note.pixelSize
                    font.weight: Font.Medium
                    color: QVColor.ink
                    elide: Text.ElideRight
                }
                Text {
                    text: parent.modelData.label
                    textFormat: Text.PlainText
                    font: QVType.micro
                    color: QVColor.inkSubtle
                }
            }
        }
    }
}
