import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// What the reference does, and the verb class to conjugate the typed text
// as when the service has no usable entry; a new class repeats the look-up
// at once.
QVPaperCard {
    id: root

    required property ConjugationModel conjugation

    implicitHeight: column.implicitHeight + 32
    radius: 10

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 8

        QVButtonLabel {
            Layout.alignment: Qt.AlignLeft
            symbol: "magnifyingglass"
            text: qsTr("Dictionary lookup (exact)")
            font: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
            color: QVColor.ink
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Type a verb and press Look up: Tanviro finds its class in the dictionary and conjugates it with its own engine")
            font: QVType.micro
            color: QVColor.inkSubtle
            wrapMode: Text.Wrap
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: QVColor.edge
        }
        QVButtonLabel {
            Layout.alignment: Qt.AlignLeft
            symbol: "hand.point.up.left"
            text: qsTr("Or pick the class manually")
            font: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.DemiBold })
            color: QVColor.ink
        }
        ComboBox {
            objectName: "verbClass"
            Layout.preferredWidth: 280
            Accessible.name: qsTr("Verb class")
            model: root.conjugation.posChoices
            textRole: "label"
            valueRole: "code"
            currentIndex: root.conjugation.manualPosIndex
            onActivated: root.conjugation.manualPos = currentValue
        }
    }
}
