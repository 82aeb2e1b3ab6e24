.pragma library

// Clicks in the screens' tests that wait for the layout first.

// Clicks `item` through the test case `test` once it has stopped moving:
// sections or rows that arrive later push it about, and a click on its old
// place lands on something else.
function click(test, item) {
    let before = null
    let now = item.mapToItem(null, item.width / 2, item.height / 2)
    while (before === null || before.x !== now.x || before.y !== now.y) {
        before = now
        test.waitForRendering(item)
        now = item.mapToItem(null, item.width / 2, item.height / 2)
    }
    test.mouseClick(item)
}
