import QtQuick
import QtQuick.Layouts
import Tanviro.Design

// One notice across the top of the window about the learner's files: a
// symbol, the text, and a button that dismisses it when it may be dismissed.
// Hidden while its text is empty; the text is shown whole, as plain text.
Rectangle {
    id: root

    required property string text
    property bool dismissable: true
    property color tint: QVColor.ochre

    signal dismissed

    visible: text.length > 0
    implicitHeight: row.implicitHeight + 2 * QVSpacing.sm
    color: Qt.tint(QVColor.surface, QVColor.alpha(tint, 0.14))
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: QVSpacing.md
        anchors.rightMargin: QVSpacing.sm
        anchors.topMargin: QVSpacing.sm
        anchors.bottomMargin: QVSpacing.sm
        spacing: QVSpacing.sm

        QVIcon {
            symbol: "exclamationmark.triangle.fill"
            color: root.tint
            Layout.alignment: Qt.AlignTop
        }
        Text {
            objectName: "noticeText"
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: QVType.note
            color: QVColor.ink
            Layout.fillWidth: true
        }
        QVTactileButton {
            id: close

            objectName: "dismissNotice"
            visible: root.dismissable
            text: qsTr("Dismiss")
            padding: QVSpacing.xs
            implicitWidth: implicitContentWidth + 2 * padding
            implicitHeight: implicitContentHeight + 2 * padding
            Layout.alignment: Qt.AlignTop
            onClicked: root.dismissed()
            contentItem: QVIcon {
                symbol: "xmark"
                color: QVColor.inkSubtle
            }
            background: Item {
                QVFocusRing {
                    control: close
                }
            }
        }
    }
}
