import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The review column of a running deck: the header (deck title, marks given,
// position), the card stage, then the transport row, the mark buttons and the
// options row. It holds the run's keys while it has the focus: Space
// plays or pauses, the arrows step and mark, "m" mutes (also held down),
// Ctrl+1 to Ctrl+3 mark or skip; a held key other than "m" acts once. The
// window's Ctrl+1 to Ctrl+3 shortcuts yield to it.
FocusScope {
    id: root

    required property RapidReviewSession session
    // The slots of the transport and options rows.
    readonly property alias transportSlot: transportSlot
    readonly property alias optionsSlot: optionsSlot

    function isRunShortcut(event) {
        return (event.modifiers & Qt.ControlModifier) !== 0
                && (event.key === Qt.Key_1 || event.key === Qt.Key_2 || event.key === Qt.Key_3)
    }

    // What a key does to the run, none for a key the column leaves alone.
    function actionFor(event) {
        const s = root.session
        if (root.isRunShortcut(event)) {
            if (event.key === Qt.Key_1)
                return () => s.markKnown()
            return event.key === Qt.Key_2 ? () => s.markNeedsReview() : () => s.advance()
        }
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return null
        switch (event.key) {
        case Qt.Key_Space:
            return () => s.togglePlaying()
        case Qt.Key_Right:
            return () => s.advance()
        case Qt.Key_Left:
            return () => s.back()
        case Qt.Key_Down:
            return () => s.markNeedsReview()
        case Qt.Key_Up:
            return () => s.markKnown()
        }
        return null
    }

    objectName: "rapidSessionColumn"
    activeFocusOnTab: true
    Accessible.role: Accessible.Pane
    Accessible.name: root.session.deckTitle

    Keys.onShortcutOverride: event => event.accepted = root.isRunShortcut(event)
    Keys.onPressed: event => {
        if (event.text === "m" && !(event.modifiers & Qt.ControlModifier)) {
            root.session.toggleMute()
            event.accepted = true
            return
        }
        const action = root.actionFor(event)
        if (!action)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            action()
    }

    // Scrolls only where the window leaves less than the column's least
    // height; above that the card takes what the other rows leave.
    Flickable {
        id: scroll

        objectName: "rapidColumnScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight - stage.implicitHeight
                                + stage.Layout.minimumHeight + 32)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            y: 16
            width: scroll.width
            height: scroll.contentHeight - 32
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20

                QVGlassCard {
                    radius: height / 2
                    implicitWidth: titleText.implicitWidth + 32
                    implicitHeight: titleText.implicitHeight + 12

                    Text {
                        id: titleText

                        objectName: "rapidDeckTitle"
                        anchors.centerIn: parent
                        text: root.session.deckTitle
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: QVColor.ink
                    }
                }
                Row {
                    objectName: "rapidMarked"
                    spacing: 4
                    scale: root.session.marked > 0 ? 1 : 0
                    opacity: scale
                    visible: scale > 0

                    Behavior on scale {
                        NumberAnimation {
                            duration: QVMotion.snappyDuration
                            easing: QVMotion.snappy
                        }
                    }

                    QVIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "bookmark.fill"
                        size: 12
                        color: QVColor.gold
                    }
                    Text {
                        text: qsTr("%1").arg(root.session.marked)
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: QVColor.gold
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "rapidPosition"
                    text: qsTr("%1/%2").arg(root.session.index + 1).arg(root.session.count)
                    textFormat: Text.PlainText
                    font.pixelSize: QVType.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: QVColor.accent
                }
            }

            RapidCardStage {
                id: stage

                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumWidth: 640
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                visible: root.session.hasCurrent
                session: root.session
            }
            Item {
                Layout.fillHeight: true
                visible: !stage.visible
            }
            Item {
                id: transportSlot

                objectName: "rapidTransportSlot"
                Layout.fillWidth: true
                implicitHeight: transport.implicitHeight

                RapidTransport {
                    id: transport

                    anchors.horizontalCenter: parent.horizontalCenter
                    session: root.session
                }
            }
            MarkActionsRow {
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.maximumWidth: 420
                session: root.session
            }
            Item {
                id: optionsSlot

                objectName: "rapidOptionsSlot"
                Layout.fillWidth: true
                implicitHeight: options.implicitHeight

                RapidOptionsRow {
                    id: options

                    width: parent.width
                    session: root.session
                }
            }
        }
    }
}
