import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One pressable row of a settings group: an icon, the label and, for a link
// to another page, the chevron. A destructive row is drawn in the warning colour.
QVButton {
    id: root

    property string symbol
    property bool link: false
    property bool destructive: false

    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(40, content.implicitHeight + topPadding + bottomPadding)
    Layout.fillWidth: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    opacity: enabled ? 1 : 0.45
    Accessible.role: root.link ? Accessible.Link : Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: QVRadius.control
        color: root.down ? QVColor.alpha(QVColor.ink, 0.08) : root.hovered ? QVColor.alpha(QVColor.ink, 0.04) : "transparent"

        QVFocusRing {
            control: root
        }
    }
    contentItem: RowLayout {
        id: content

        spacing: 10

        QVIcon {
            visible: root.symbol.length > 0
            symbol: root.symbol
            size: 18
            color: root.destructive ? QVColor.sakura : QVColor.accent
        }
        Text {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            font: QVType.body
            color: root.destructive ? QVColor.sakura : QVColor.ink
            elide: Text.ElideRight
        }
        Text {
            visible: root.link
            text: "›"
            font: QVType.lead
            color: QVColor.inkSubtle
        }
    }
}
