import QtQuick
import QtTest
import Tanviro.Design

TestCase {
    id: testCase

    name: "QVLift"
    when: windowShown

    Component {
        id: liftComponent

        QVLift {
            width: 120
            height: 60

            Rectangle {
                anchors.fill: parent
                color: "white"
            }
        }
    }

    function cleanup() {
        QVMotion.reduceMotion = false
    }

    function test_liftGrowsAndCastsAShadowThenSettles() {
        const lift = createTemporaryObject(liftComponent, testCase)
        const content = findChild(lift, "liftContent")
        compare(content.scale, 1)
        verify(!content.layer.enabled, "no shadow layer while flat")
        lift.lifted = true
        tryCompare(content, "scale", 1.02)
        tryCompare(content, "shadow", 1)
        verify(content.layer.enabled)
        lift.lifted = false
        tryCompare(content, "scale", 1)
        tryCompare(content, "shadow", 0)
        verify(!content.layer.enabled)
    }

    function test_reducedMotionKeepsTheShadowButNotTheGrowth() {
        QVMotion.reduceMotion = true
        const lift = createTemporaryObject(liftComponent, testCase)
        const content = findChild(lift, "liftContent")
        lift.lifted = true
        tryCompare(content, "shadow", 1)
        compare(content.scale, 1)
    }
}
