import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// A tile of the More page: the section's icon in a tinted circle and its title.
QVTactileButton {
    id: root

    property string title
    property string symbol

    text: title
    implicitHeight: face.implicitHeight + 32

    background: QVPaperCard {
        radius: QVRadius.card

        QVFocusRing {
            control: root
            radius2: QVRadius.card
        }
    }
    contentItem: ColumnLayout {
        id: face

        spacing: 8

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: QVColor.alpha(QVColor.accent, 0.14)

            QVIcon {
                anchors.centerIn: parent
                symbol: root.symbol
                size: 20
                color: QVColor.accent
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: QVType.caption.pixelSize
            font.weight: Font.Medium
            color: QVColor.ink
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
