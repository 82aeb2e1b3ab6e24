import QtQuick
import QtTest
import Tanviro

TestCase {
    id: testCase

    name: "MainWindow"
    when: windowShown

    Component {
        id: mainComponent

        Main {}
    }

    function test_opensWithTitleAndSizes() {
        const window = createTemporaryObject(mainComponent, testCase)
        verify(window !== null, "the main window is created")
        compare(window.title, "Tanviro")
        compare(window.minimumWidth, 1020)
        compare(window.minimumHeight, 600)
        compare(window.width, 1180)
        compare(window.height, 680)
        verify(window.visible)
    }
}
