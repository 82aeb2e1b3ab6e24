import QtQuick
import QtQuick.Layouts
import Tanviro
import Tanviro.Design

// The rating bar and the key hint under a turned card, drawn by the review
// stage over the room its column keeps for them (a room that, once hidden,
// stays where it was, so the bar leaves from where it stood). It rises from
// the stage's bottom edge with a fade while `shown` turns true and leaves the
// same way when it turns false, on the card-swap spring, from wherever it
// is; under reduced motion, or while the stage is hidden, it shows and hides
// at once. The bar that leaves keeps the intervals it showed.
ColumnLayout {
    id: root

    required property StudyStore store
    required property StudyScreenModel screen
    property bool shown: false
    // How far below its place the stage's bottom edge lies.
    property real travel: 0
    // How far below its place the bar is drawn.
    property real drop: 0
    readonly property alias ratingBar: ratingBar
    // The grades' intervals of the card turned last: a bar that leaves after
    // a grade keeps the ones it showed, as the session clears them.
    property var previews: []

    visible: shown || motion.running
    transform: Translate {
        y: root.drop
    }
    spacing: 0
    Component.onCompleted: takePreviews()

    onShownChanged: {
        const moving = motion.running
        motion.stop()
        if (QVMotion.reduceMotion || !root.parent || !root.parent.visible) {
            drop = 0
            opacity = 1
            return
        }
        // From its place at rest or from wherever a move cut short left it.
        if (shown && !moving) {
            drop = travel
            opacity = 0
        }
        dropping.to = shown ? 0 : travel
        fading.to = shown ? 1 : 0
        motion.start()
    }

    function takePreviews() {
        if (root.store.intervalPreviews.length > 0)
            root.previews = root.store.intervalPreviews
    }

    Connections {
        target: root.store

        function onIntervalPreviewsChanged() {
            root.takePreviews()
        }
    }

    ParallelAnimation {
        id: motion

        NumberAnimation {
            id: dropping

            target: root
            property: "drop"
            duration: QVMotion.cardSwapDuration
            easing: QVMotion.cardSwap
        }
        NumberAnimation {
            id: fading

            target: root
            property: "opacity"
            duration: QVMotion.cardSwapDuration
            easing: QVMotion.cardSwap
        }
    }

    RatingBar {
        id: ratingBar

        objectName: "ratingBar"
        Layout.fillWidth: true
        keysEnabled: false
        enabled: root.store.revealed
        previews: root.previews
        onRated: grade => root.screen.rate(grade)
    }
    Text {
        objectName: "keyHint"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        text: qsTr("Space flip · 1–4 rate · R pronunciation · Ctrl+Z undo")
        font: QVType.micro
        color: QVColor.alpha(QVColor.inkSubtle, 0.7)
    }
}
