import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The writing screen's practice pane: while a kanji's strokes load, a
// spinner; once a kanji is chosen, its header, the canvas, the controls, the
// result when done and, beside them, the kanji's details and what to write
// next; before any, a prompt. The side column keeps its 260 beside the 340
// canvas; a pane narrower than both puts it under the canvas column, as wide
// as that column, both in the pane's middle, and scrolls down to it, never
// sideways. The pane does not
// scroll while a stroke is drawn, so a stroke stays on the canvas.
Item {
    id: root

    required property WriterModel writer
    readonly property bool loading: writer.phase === WriterModel.Loading

    BusyIndicator {
        id: spinner

        objectName: "writer-loading"
        anchors.centerIn: parent
        visible: root.loading
        running: visible

        Text {
            anchors.top: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Loading strokes…")
            font: QVType.caption
            color: QVColor.inkSubtle
        }
    }
    EmptyState {
        objectName: "writer-prompt"
        anchors.fill: parent
        visible: !root.loading && !root.writer.hasCurrent
        title: qsTr("Select a kanji on the left")
        symbol: "pencil.and.outline"
    }
    Flickable {
        id: pane

        objectName: "writer-practice"
        anchors.fill: parent
        visible: !root.loading && root.writer.hasCurrent
        interactive: !root.writer.drawing
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        flickableDirection: Flickable.VerticalFlick
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Shown for as long as part of the page lies past the foot, not only
        // while it moves: the side column under the canvas must be seen to
        // be there.
        ScrollBar.vertical: ScrollBar {
            policy: pane.contentHeight > pane.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        // Every practice opens the pane at its top, its header and canvas
        // in view: another kanji, a word begun on the kanji already there,
        // a word's next character that is the same kanji again.
        OpensAtTop {
            id: opensAtTop

            flickable: pane
        }
        Connections {
            target: root.writer

            function onPracticeStarted() {
                opensAtTop.toTop()
            }
        }

        GridLayout {
            id: content

            // Side by side when the pane holds the canvas column, the gap and
            // the side column.
            readonly property bool besides: pane.width - 32 >= 340 + columnSpacing + 260

            x: 16
            y: 16
            width: pane.width - 32
            columns: besides ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16

            ColumnLayout {
                id: canvasColumn

                Layout.fillWidth: true
                Layout.minimumWidth: 340
                // Alone in its row, the column stands in the middle.
                Layout.alignment: content.besides ? Qt.AlignTop : Qt.AlignTop | Qt.AlignHCenter
                spacing: 16

                RowLayout {
                    objectName: "writer-header"
                    Layout.maximumWidth: 340
                    Layout.preferredWidth: 340
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8

                    Text {
                        objectName: "writer-header-kanji"
                        Layout.alignment: Qt.AlignBaseline
                        text: root.writer.currentCh
                        textFormat: Text.PlainText
                        font: QVType.writerHeader
                        color: QVColor.ink
                    }
                    Text {
                        Layout.alignment: Qt.AlignBaseline
                        text: root.writer.headerReadings
                        textFormat: Text.PlainText
                        font.pixelSize: QVType.caption.pixelSize
                        font.weight: Font.Bold
                        color: QVColor.accent
                    }
                    Text {
                        objectName: "writer-header-strokes"
                        Layout.alignment: Qt.AlignBaseline
                        text: Counts.text(root.writer.headerStrokes, qsTr("%1 stroke"), qsTr("%1 strokes"))
                        textFormat: Text.PlainText
                        font: QVType.caption
                        color: QVColor.inkSubtle
                    }
                    Text {
                        objectName: "writer-word-progress"
                        Layout.alignment: Qt.AlignBaseline
                        Layout.fillWidth: true
                        visible: root.writer.wordProgress.length > 0
                        text: root.writer.wordProgress
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: QVType.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: QVColor.navy
                    }
                    Item {
                        Layout.fillWidth: true
                        visible: root.writer.wordProgress.length === 0
                    }
                    Rectangle {
                        implicitWidth: badge.implicitWidth + 16
                        implicitHeight: badge.implicitHeight + 6
                        radius: height / 2
                        color: QVColor.alpha(QVColor.accent, 0.12)

                        Text {
                            id: badge

                            objectName: "writer-badge"
                            anchors.centerIn: parent
                            text: root.writer.strokeBadge
                            textFormat: Text.PlainText
                            font.family: QVType.figures
                            font.pixelSize: QVType.caption.pixelSize
                            font.weight: Font.Bold
                            color: QVColor.accent
                        }
                    }
                }
                StrokeCanvas {
                    id: canvas

                    objectName: "writer-canvas"
                    Layout.preferredWidth: 340
                    Layout.preferredHeight: 340
                    Layout.alignment: Qt.AlignHCenter
                    writer: root.writer
                    surfaceColor: QVColor.surface
                    sakuraColor: QVColor.sakura
                    inkSubtleColor: QVColor.inkSubtle
                    inkColor: QVColor.ink
                    accentColor: QVColor.accent
                    ochreColor: QVColor.ochre
                    wrongFlash: root.writer.flashWrong ? 1 : 0
                    Accessible.role: Accessible.Canvas
                    Accessible.name: qsTr("Writing canvas")

                    Behavior on wrongFlash {
                        NumberAnimation {
                            duration: QVMotion.reduceMotion ? 0 : QVMotion.flashDuration
                            easing.type: Easing.OutQuad
                        }
                    }

                    PointHandler {
                        id: pen

                        acceptedDevices: PointerDevice.AllDevices
                        acceptedButtons: Qt.LeftButton
                        onActiveChanged: active ? canvas.penDown(point.position) : canvas.penUp()
                        onPointChanged: if (active) canvas.penMove(point.position)
                        onCanceled: canvas.penCancel()
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8

                    QVGlassButton {
                        objectName: "writer-sample"
                        text: qsTr("View sample")
                        symbol: "play.fill"
                        labelFont: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.Medium })
                        enabled: !root.writer.animating
                        onClicked: root.writer.animateStrokes()
                    }
                    QVGlassButton {
                        objectName: "writer-hint"
                        text: qsTr("Stroke hint")
                        symbol: "lightbulb"
                        labelFont: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.Medium })
                        enabled: root.writer.phase === WriterModel.Practicing
                        onClicked: root.writer.toggleHint()
                    }
                    QVGlassButton {
                        objectName: "writer-rewrite"
                        text: qsTr("Rewrite")
                        symbol: "arrow.counterclockwise"
                        labelFont: Qt.font({ pixelSize: QVType.caption.pixelSize, weight: Font.Medium })
                        onClicked: root.writer.reset()
                    }
                }
                ResultCard {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 340
                    visible: root.writer.phase === WriterModel.Done
                    writer: root.writer
                }
            }
            ColumnLayout {
                // Under the canvas column, as wide as it.
                readonly property real sideWidth: content.besides ? 260 : canvasColumn.width

                objectName: "writer-side"
                Layout.preferredWidth: sideWidth
                Layout.minimumWidth: sideWidth
                Layout.maximumWidth: sideWidth
                Layout.alignment: canvasColumn.Layout.alignment
                spacing: 16

                KanjiInfoCard {
                    Layout.fillWidth: true
                    info: root.writer.info
                }
                NextPracticeSection {
                    Layout.fillWidth: true
                    writer: root.writer
                }
            }
        }
    }
}
