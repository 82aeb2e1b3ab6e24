import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One lesson of the lesson column: its number badge (a checkmark once it is
// done), title and counts; the selected row is tinted and says "Learning".
QVButton {
    id: root

    required property int lessonNo
    required property string columnTitle
    required property string countsLine
    required property bool selected
    required property bool done

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 10
    rightPadding: 10
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: columnTitle
    Accessible.name: columnTitle + ", " + countsLine
    Accessible.checkable: true
    Accessible.checked: selected


    background: Rectangle {
        radius: 8
        color: root.selected ? QVColor.alpha(QVColor.accent, 0.1) : QVColor.surface
        border.width: 1
        border.color: root.selected ? QVColor.alpha(QVColor.accent, 0.45) : QVColor.edge

        QVFocusRing {
            control: root
            radius2: 8
        }
    }

    contentItem: RowLayout {
        id: content

        spacing: 10

        Rectangle {
            objectName: "lessonBadge"
            implicitWidth: 28
            implicitHeight: 28
            radius: 14
            color: root.selected ? QVColor.accent
                                 : root.done ? QVColor.alpha(QVColor.matcha, 0.16) : QVColor.alpha(QVColor.inkSubtle, 0.12)

            QVIcon {
                anchors.centerIn: parent
                visible: root.done
                symbol: "checkmark"
                size: 13
                color: QVColor.matcha
            }
            Text {
                anchors.centerIn: parent
                visible: !root.done
                text: root.lessonNo
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Bold
                color: root.selected ? QVColor.accentInk : QVColor.inkSubtle
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: root.columnTitle
                textFormat: Text.PlainText
                font.pixelSize: QVType.caption.pixelSize
                font.weight: root.selected ? Font.Bold : Font.Medium
                color: root.selected ? QVColor.accent : QVColor.ink
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                Layout.fillWidth: true
                text: root.countsLine
                textFormat: Text.PlainText
                font: QVType.micro
                color: QVColor.inkSubtle
                elide: Text.ElideRight
            }
        }
        QVCapsule {
            objectName: "learningCapsule"
            Layout.leftMargin: 4
            visible: root.selected
            text: qsTr("Learning")
            font.pixelSize: 9
            font.weight: Font.Bold
            horizontalPadding: 6
        }
    }
}
