import QtQuick
import QtQuick.Window
import QtTest
import Tanviro
import "settle.js" as Settle

// The wrapping layout and the segmented control, as the exam set-up, the
// exam column and the dictionary use them.
TestCase {
    id: testCase

    name: "FlowAndSegments"
    when: windowShown

    Window {
        id: stage

        width: 400
        height: 300
        visible: true
    }

    Component {
        id: flowComponent

        FlowLayout {
            spacing: 8

            Rectangle {
                implicitWidth: 40
                implicitHeight: 20
            }
            Rectangle {
                implicitWidth: 40
                implicitHeight: 30
            }
            Rectangle {
                implicitWidth: 40
                implicitHeight: 10
            }
        }
    }

    Component {
        id: chipComponent

        Rectangle {
            implicitWidth: 40
            implicitHeight: 12
        }
    }

    Component {
        id: repeatedComponent

        FlowLayout {
            property alias count: chips.model

            spacing: 4

            Repeater {
                id: chips

                model: 3

                Rectangle {
                    required property int index

                    implicitWidth: 10 * (index + 1)
                    implicitHeight: 10
                }
            }
        }
    }

    Component {
        id: holderComponent

        Item {}
    }

    Component {
        id: segmentsComponent

        SegmentedControl {
            property int chosen: -1

            model: ["10", "15", "20", "30"]
            label: "Questions"
            currentIndex: 1
            onActivated: index => chosen = index
        }
    }

    function at(item) {
        return Qt.point(item.x, item.y)
    }

    function test_laysOutAgainOnEveryChange() {
        const flow = createTemporaryObject(flowComponent, stage.contentItem)
        // No width of its parent's: one row, as wide as its children.
        tryCompare(flow, "implicitWidth", 136)
        compare(flow.implicitHeight, 30)
        compare(flow.width, 136)

        flow.width = 100
        tryCompare(flow, "implicitHeight", 48)
        compare(flow.contentWidth, 88)
        const first = flow.children[0], second = flow.children[1], third = flow.children[2]
        compare([at(first), at(second), at(third)], [Qt.point(0, 0), Qt.point(48, 0), Qt.point(0, 38)])
        compare(flow.implicitWidth, 136)

        flow.rowSpacing = 16
        tryCompare(third, "y", 46)
        compare(flow.implicitHeight, 56)

        // A child grown past the row moves down; one added or removed is placed.
        second.implicitWidth = 60
        tryCompare(second, "y", 36)
        compare(third.y, 82)
        compare(flow.contentWidth, 60)
        const added = chipComponent.createObject(flow)
        tryCompare(added, "y", 82)
        compare(added.x, 48)
        compare(flow.implicitWidth, 40 + 8 + 60 + 8 + 40 + 8 + 40)
        second.destroy()
        tryCompare(third, "y", 0)
        compare(third.x, 48)
        compare(at(added), Qt.point(0, 36))
        compare(flow.implicitHeight, 48)
    }

    function test_repeatedChildrenAndHiddenOnesTakeNoPlace() {
        const flow = createTemporaryObject(repeatedComponent, stage.contentItem)
        tryCompare(flow, "implicitWidth", 10 + 4 + 20 + 4 + 30)
        flow.count = 1
        tryCompare(flow, "implicitWidth", 10)
        flow.count = 2
        tryCompare(flow, "implicitWidth", 34)
        for (let i = 0; i < flow.children.length; ++i) {
            if (flow.children[i].implicitWidth === 10)
                flow.children[i].visible = false
        }
        tryCompare(flow, "implicitWidth", 20)
    }

    // Hidden with what holds it (a screen pushed over its page), the flow
    // keeps its rows and its height; shown again, it lays out what changed
    // meanwhile, a child hidden of its own taking no place, and none left
    // taking none.
    function test_hiddenWithItsHolderItKeepsItsArrangement() {
        const holder = createTemporaryObject(holderComponent, stage.contentItem)
        const flow = flowComponent.createObject(holder, { width: 100 })
        tryCompare(flow, "implicitHeight", 48)
        const third = flow.children[2]
        holder.visible = false
        Settle.frame(stage.contentItem)
        compare(flow.implicitHeight, 48)
        compare(at(third), Qt.point(0, 38))
        flow.children[1].visible = false
        Settle.frame(stage.contentItem)
        compare(flow.implicitHeight, 48)
        holder.visible = true
        tryCompare(flow, "implicitHeight", 20)
        compare(at(third), Qt.point(48, 0))

        // Every child gone while hidden: nothing is left to show it again.
        holder.visible = false
        for (let i = flow.children.length - 1; i >= 0; --i)
            flow.children[i].destroy()
        tryCompare(flow.children, "length", 0)
        Settle.frame(stage.contentItem)
        holder.visible = true
        tryCompare(flow, "implicitHeight", 0)
    }

    function test_onlyAChoiceEmitsActivated() {
        const control = createTemporaryObject(segmentsComponent, stage.contentItem)
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: control, signalName: "activated" })
        control.currentIndex = 3
        control.currentIndex = 0
        compare(spy.count, 0)

        const third = findChild(control, "segment-2")
        Settle.frame(third)
        mouseClick(third)
        compare(spy.count, 1)
        compare(control.chosen, 2)
        // The caller's value decides what is shown.
        compare(control.currentIndex, 0)
        verify(findChild(control, "segment-0").checked)
        verify(!third.checked)

        // Keys go to the active window; a window shown before it was
        // activated may need showing again before an item takes the focus.
        stage.requestActivate()
        tryVerify(() => stage.active)
        control.forceActiveFocus(Qt.TabFocusReason)
        if (!control.activeFocus) {
            stage.hide()
            stage.show()
            stage.requestActivate()
            tryVerify(() => stage.active)
            control.forceActiveFocus(Qt.TabFocusReason)
        }
        tryVerify(() => control.activeFocus)
        keyClick(Qt.Key_Right)
        compare(spy.count, 2)
        compare(control.chosen, 1)
        keyClick(Qt.Key_Left)
        compare(spy.count, 2, "nothing left of the first")
        control.currentIndex = 3
        keyClick(Qt.Key_Right)
        compare(spy.count, 2, "nothing right of the last")
        keyClick(Qt.Key_Left)
        compare(spy.count, 3)
        compare(control.chosen, 2)
    }

    function test_oneTabStop() {
        const control = createTemporaryObject(segmentsComponent, stage.contentItem)
        verify(control.activeFocusOnTab)
        for (let i = 0; i < 4; ++i)
            verify(!findChild(control, "segment-" + i).activeFocusOnTab)
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }
}
