.pragma library
.import Tanviro.Testing 1.0 as Testing

// Waits in the screens' tests that end as soon as the scene has caught up.

// Waits for `item`'s window to draw the next frame, which it is asked for:
// whatever changed before the call is laid out and drawn when it returns.
function frame(item) {
    Testing.Frames.next(item)
}

// Clicks `item` through the test case `test` once it has stopped moving:
// sections or rows that arrive later push it about, and a click on its old
// place lands on something else. Each turn waits for one drawn frame, so a
// still item is clicked after one frame and a moving one once it stops.
function click(test, item) {
    let before = null
    let now = item.mapToItem(null, item.width / 2, item.height / 2)
    while (before === null || before.x !== now.x || before.y !== now.y) {
        before = now
        frame(item)
        now = item.mapToItem(null, item.width / 2, item.height / 2)
    }
    test.mouseClick(item)
}

// Turns the wheel `notches` down (up when negative) over `view`, which
// scrolls, at (x, y) in it (its middle when not given), and waits until it
// stands still again.
function wheel(test, view, notches, x, y) {
    for (let i = 0; i < Math.abs(notches); ++i)
        test.mouseWheel(view, x ?? view.width / 2, y ?? view.height / 2, 0, notches > 0 ? -120 : 120)
    test.tryVerify(() => !view.moving, 5000, "the view comes to rest")
}
