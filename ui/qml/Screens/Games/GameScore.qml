import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// A timed game's score with its star and, from two right answers in a row,
// the combo.
RowLayout {
    id: root

    property string prefix
    property int score
    property int combo

    spacing: 4

    QVIcon {
        symbol: "star.fill"
        size: 15
        color: QVColor.ochre
    }
    Text {
        objectName: root.prefix + "score"
        text: String(root.score)
        textFormat: Text.PlainText
        font.pixelSize: QVType.body.pixelSize
        font.bold: true
        color: QVColor.ochre
    }
    Text {
        objectName: root.prefix + "combo"
        visible: root.combo >= 2
        text: qsTr("x%1").arg(root.combo)
        textFormat: Text.PlainText
        font.pixelSize: QVType.caption.pixelSize
        font.weight: Font.DemiBold
        color: QVColor.accent
    }
}
