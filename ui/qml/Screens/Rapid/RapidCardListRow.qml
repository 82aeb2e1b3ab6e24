import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// A row of the deck column's card list: the card's position in the run
// ("#5"), its expression and meaning, tinted while it is the shown card. A
// click runs the card (leaving the finish view).
QVButton {
    id: root

    required property int position
    required property string number
    required property string expression
    required property string meaning
    required property bool current

    objectName: "rapid-row-" + root.position
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 8
    rightPadding: 8
    topPadding: 6
    bottomPadding: 6
    Accessible.name: root.number + " " + root.expression + ", " + root.meaning

    background: Rectangle {
        radius: 6
        color: root.current ? QVColor.alpha(QVColor.accent, 0.12) : QVColor.surface

        QVFocusRing {
            control: root
            radius2: 6
        }
    }
    contentItem: RowLayout {
        spacing: 8

        Text {
            Layout.preferredWidth: 28
            text: root.number
            textFormat: Text.PlainText
            font: QVType.micro
            color: root.current ? QVColor.accent : QVColor.inkSubtle
        }
        Text {
            objectName: "rowExpression"
            text: root.expression
            textFormat: Text.PlainText
            font: QVType.rapidListWord
            color: QVColor.ink
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            Layout.maximumWidth: 130
            text: root.meaning
            textFormat: Text.PlainText
            font: QVType.micro
            color: QVColor.inkSubtle
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
