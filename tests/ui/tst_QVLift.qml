import QtQuick
import QtQuick.Window
import QtTest
import Tanviro.Design
import "settle.js" as Settle

TestCase {
    id: testCase

    name: "QVLift"
    when: windowShown

    readonly property color cardColour: "#1f4e9c"

    // A lift drawn in a window of its own, on white.
    Component {
        id: liftWindow

        Window {
            readonly property alias lift: lift

            width: 200
            height: 140
            visible: true
            color: "white"

            QVLift {
                id: lift

                x: 40
                y: 40
                width: 120
                height: 60

                Rectangle {
                    anchors.fill: parent
                    color: testCase.cardColour
                }
            }
        }
    }

    function cleanup() {
        QVMotion.reduceMotion = false
    }

    function test_liftGrowsAndCastsAShadowThenSettles() {
        const lift = createTemporaryObject(liftWindow, testCase).lift
        const content = findChild(lift, "liftContent")
        const shadow = findChild(lift, "liftShadow")
        compare(content.scale, 1)
        verify(!shadow.visible, "no shadow while flat")
        lift.lifted = true
        tryCompare(content, "scale", 1.02)
        tryCompare(content, "shadow", 1)
        verify(shadow.visible)
        lift.lifted = false
        tryCompare(content, "scale", 1)
        tryCompare(content, "shadow", 0)
        verify(!shadow.visible)
    }

    // The content is drawn whole through the shadow's fade in and out (under
    // reduced motion too): only the shadow fades.
    function test_theContentStaysOpaqueWhileTheShadowFades_data() {
        return [0.05, 0.5, 1].map(shadow => ({ tag: "shadow " + shadow, shadow: shadow }))
    }

    function test_theContentStaysOpaqueWhileTheShadowFades(data) {
        QVMotion.reduceMotion = true
        const lift = createTemporaryObject(liftWindow, testCase).lift
        const content = findChild(lift, "liftContent")
        content.shadow = data.shadow
        tryCompare(content, "shadow", data.shadow)
        Settle.frame(lift)
        const drawn = grabImage(lift).pixel(lift.width / 2, lift.height / 2)
        verify(Qt.colorEqual(drawn, cardColour), "the content is drawn as " + drawn)
    }

    function test_reducedMotionKeepsTheShadowButNotTheGrowth() {
        QVMotion.reduceMotion = true
        const lift = createTemporaryObject(liftWindow, testCase).lift
        const content = findChild(lift, "liftContent")
        lift.lifted = true
        tryCompare(content, "shadow", 1)
        compare(content.scale, 1)
    }
}
