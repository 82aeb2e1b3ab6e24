import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import "contrast.js" as Contrast
import "settle.js" as Settle
import "picture.js" as Picture

// The whole window over the real model and the loopback fake service:
// the sign-in gate, the forms and sheets, the sidebar, More and routing.
TestCase {
    id: testCase

    name: "Shell"
    when: windowShown

    readonly property string userJson: JSON.stringify({
        id: 7, email: "an@example.com", name: "An", provider: "local", target_level: "N5",
        session_token: "tok-1", email_verified: true
    })

    Component {
        id: mainComponent

        Main {}
    }

    // A named item of the window, its sheets included.
    function find(root, name) {
        const rootView = findChild(root.contentItem, "rootView")
        const auth = findChild(root.contentItem, "authPage")
        const sheets = [rootView.verificationSheet]
        if (auth)
            sheets.push(auth.socialSheet, auth.resetSheet)
        let item = findChild(root.contentItem, name)
        for (const sheet of sheets) {
            if (!item && sheet.objectName === name)
                item = sheet
            if (!item)
                item = findChild(sheet.contentItem, name)
        }
        verify(item !== null, "found " + name)
        return item
    }

    function signedOutWindow() {
        if (AppModel.isLoggedIn) {
            fakeService.signOut()
            tryVerify(() => !AppModel.isLoggedIn)
        }
        AppModel.authError = ""
        fakeService.clear()
        // The passive settings' sample card shows its picture.
        Picture.serve(fakeService, "/assets/vocab_illustrations/taberu.png")
        const window = createTemporaryObject(mainComponent, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        return window
    }

    function signIn(window, user) {
        fakeService.answerJson("POST", "/api/v1/auth/login", user || userJson)
        const form = findChild(window.contentItem, "authPage").form
        form.email = "an@example.com"
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        tryVerify(() => findChild(window.contentItem, "row-study") !== null)
    }

    function cleanup() {
        AppModel.pendingVerificationEmail = ""
    }

    function test_formEnablementAndReturnChain() {
        const window = signedOutWindow()
        const email = find(window, "emailField")
        const password = find(window, "passwordField")
        const submit = find(window, "submitButton")
        const hint = find(window, "emailHint")
        verify(!submit.enabled)
        email.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(hint.visible, "only spaces show the hint")
        email.text = ""
        verify(!hint.visible)
        email.forceActiveFocus()
        for (const c of "an@example.com")
            keyClick(c)
        verify(!hint.visible)
        verify(!submit.enabled, "no password yet")
        keyClick(Qt.Key_Return)
        verify(password.activeFocus, "Return moves to the password")
        keyClick("x")
        verify(submit.enabled)
        fakeService.hold("POST", "/api/v1/auth/login", userJson)
        keyClick(Qt.Key_Return)
        tryCompare(submit, "text", "Processing…")
        verify(!submit.enabled)
        verify(!find(window, "googleButton").enabled)
        tryVerify(() => fakeService.heldCount() === 1)
        fakeService.releaseNext()
        tryVerify(() => AppModel.isLoggedIn)
        const body = JSON.parse(fakeService.bodies("/api/v1/auth/login")[0])
        compare(body.email, "an@example.com")
        compare(body.password, "x")
    }

    // A disabled primary button is not faded out: its label reads on its fill.
    function test_disabledPrimaryButtonReads() {
        const window = signedOutWindow()
        const submit = find(window, "submitButton")
        verify(!submit.enabled)
        for (const theme of ["light", "dark"]) {
            AppModel.themePref = theme
            tryCompare(QVColor, "dark", theme === "dark")
            const fill = Contrast.over(submit.background.color, QVColor.canvas, submit.opacity)
            const label = Contrast.over(submit.contentItem.color, fill, submit.opacity)
            const ratio = Contrast.ratio(label, fill)
            verify(ratio >= 3, theme + ": the label's contrast is " + ratio.toFixed(2))
        }
        AppModel.themePref = "system"
    }

    // In dark, the brand panel stands apart from the form beside it.
    function test_brandPanelStandsApartInDark() {
        const window = signedOutWindow()
        AppModel.themePref = "dark"
        tryCompare(QVColor, "dark", true)
        const picture = find(window, "brandPicture")
        Settle.frame(window.contentItem)
        const image = grabImage(window.contentItem.parent)
        image.save(fakeService.artifactPath("sign-in-dark.png"))
        const panel = picture.mapToItem(null, 8, 8)
        const form = picture.mapToItem(null, picture.width + 8, 8)
        const ratio = Contrast.ratio(image.pixel(panel.x, panel.y), image.pixel(form.x, form.y))
        verify(ratio >= 1.3, "the panel's corner against the form: " + ratio.toFixed(2))
        AppModel.themePref = "system"
    }

    function test_refusalShowsPlainErrorLine() {
        const window = signedOutWindow()
        fakeService.answerJson("POST", "/api/v1/auth/login", "{\"detail\":\"<b>No</b> such account\"}", 401)
        const form = find(window, "authPage").form
        form.email = "an@example.com"
        form.password = "bad"
        form.submit()
        const line = find(window, "errorLine")
        tryVerify(() => line.visible)
        compare(line.textFormat, Text.PlainText)
        verify(!AppModel.isLoggedIn)
        compare(find(window, "passwordField").text, "bad")
    }

    function test_fallbackSheetSendsNoProviderToken() {
        const window = signedOutWindow()
        mouseClick(find(window, "appleButton"))
        const sheet = find(window, "socialEmailSheet")
        tryVerify(() => sheet.opened)
        compare(sheet.title, "Sign in with Apple")
        const cont = find(window, "socialContinue")
        verify(!cont.enabled)
        fakeService.answerJson("POST", "/api/v1/auth/login", userJson)
        find(window, "socialEmailField").text = " An@iCloud.com "
        verify(cont.enabled)
        mouseClick(cont)
        tryVerify(() => AppModel.isLoggedIn)
        tryVerify(() => !sheet.visible)
        const body = JSON.parse(fakeService.bodies("/api/v1/auth/login")[0])
        compare(body.email, "an@icloud.com")
        compare(body.provider, "apple")
        verify(!("provider_token" in body))
    }

    function test_resetSheetSteps() {
        const window = signedOutWindow()
        find(window, "emailField").text = "an@example.com"
        mouseClick(find(window, "forgotButton"))
        const sheet = find(window, "passwordResetSheet")
        tryVerify(() => sheet.opened)
        compare(find(window, "resetEmailField").text, "an@example.com")
        fakeService.answerJson("POST", "/api/v1/auth/forgot-password", "{}")
        find(window, "resetEmailField").forceActiveFocus()
        keyClick(Qt.Key_Return)
        const status = find(window, "resetStatus")
        tryCompare(status, "text", "Code sent to an@example.com")
        verify(find(window, "resetCodeField").visible)
        verify(!find(window, "resetSubmit").enabled)
        mouseClick(findChild(sheet.contentItem, "sheetClose"))
        tryVerify(() => !sheet.visible)
    }

    function test_verificationSheetOverTheGate() {
        const window = signedOutWindow()
        signIn(window)
        AppModel.pendingVerificationEmail = "an@example.com"
        const sheet = find(window, "verificationSheet")
        tryVerify(() => sheet.opened)
        const address = find(window, "addressLine")
        compare(address.text, "A 6-digit code was sent to\nan@example.com")
        const codeInput = find(window, "verify-code-input")
        const submit = find(window, "verify-code-submit")
        compare(findChild(codeInput, "placeholder").horizontalAlignment, codeInput.horizontalAlignment,
                "the placeholder stands where the digits do")
        // A paste: the field shows only the digits.
        codeInput.text = "12a3-45"
        codeInput.textEdited()
        compare(codeInput.text, "12345")
        verify(!submit.enabled)
        codeInput.text = "12345６"
        codeInput.textEdited()
        compare(codeInput.text, "123456")
        verify(submit.enabled)
        const resend = find(window, "verify-code-resend")
        fakeService.answerJson("POST", "/api/v1/auth/send-code", "{}")
        mouseClick(resend)
        compare(resend.text, "Resend code (60s)")
        verify(!resend.enabled)
        mouseClick(find(window, "verify-code-skip"))
        tryCompare(AppModel, "pendingVerificationEmail", "")
        verify(AppModel.isLoggedIn)
    }

    // A learner whose address is not verified is asked for the code; while
    // the code is checked a spinner stands in the Verify button's label, and
    // a refused code leaves the sheet with its message.
    function test_verifyShowsASpinnerWhileTheCodeIsChecked() {
        const window = signedOutWindow()
        fakeService.answerJson("POST", "/api/v1/auth/send-code", "{}")
        const user = JSON.parse(userJson)
        user.email_verified = false
        signIn(window, JSON.stringify(user))
        const sheet = find(window, "verificationSheet")
        tryVerify(() => sheet.opened)
        tryVerify(() => fakeService.bodies("/api/v1/auth/send-code").length === 1)
        const codeInput = find(window, "verify-code-input")
        codeInput.forceActiveFocus()
        for (const key of "12a3456")
            keyClick(key)
        compare(codeInput.text, "123456")
        const submit = find(window, "verify-code-submit")
        const spinner = findChild(submit, "buttonSpinner")
        verify(!spinner.visible)
        fakeService.hold("POST", "/api/v1/auth/verify-code", "[]")
        mouseClick(submit)
        tryVerify(() => spinner.visible && spinner.running)
        verify(!submit.enabled)
        // The spinner is drawn (once it has faded in): the button's pixels
        // hold its colour.
        const scene = window.contentItem.parent
        const spinnerPixels = () => {
            const drawn = grabImage(scene)
            const box = submit.mapToItem(scene, 0, 0, submit.width, submit.height)
            const ink = spinner.palette.dark
            let count = 0
            for (let x = Math.ceil(box.x); x < box.x + box.width; ++x) {
                for (let y = Math.ceil(box.y); y < box.y + box.height; ++y) {
                    const pixel = drawn.pixel(x, y)
                    if (Math.abs(pixel.r - ink.r) + Math.abs(pixel.g - ink.g) + Math.abs(pixel.b - ink.b) < 0.1)
                        ++count
                }
            }
            return count
        }
        tryVerify(() => spinnerPixels() > 20, 5000, "the spinner is drawn in the button")
        tryVerify(() => fakeService.heldCount() === 1)
        verify(fakeService.releaseNext())
        tryVerify(() => !spinner.visible)
        verify(sheet.opened)
        compare(codeInput.text, "", "a refused code empties the field")
        verify(find(window, "verifyError").visible)
        mouseClick(find(window, "verify-code-skip"))
        tryCompare(AppModel, "pendingVerificationEmail", "")
    }

    function test_sidebarReachesEverySection() {
        const window = signedOutWindow()
        signIn(window)
        const sections = window.navigator.allSections
        compare(sections.length, 17)
        for (const s of sections) {
            if (s.id === "more") {
                window.navigator.select("more")
            } else {
                // Rows below the fold are reached by keys, the others by the mouse.
                const row = find(window, "row-" + s.id)
                if (row.mapToItem(window.contentItem, 0, row.height).y < window.height - 120) {
                    mouseClick(row)
                } else {
                    row.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Space)
                }
            }
            compare(window.navigator.selection, s.id)
            tryVerify(() => findChild(window.contentItem, "page-" + s.id) !== null, 5000, s.id)
            // The page shown takes the keyboard from the row.
            const page = findChild(window.contentItem, "page-" + s.id)
            tryVerify(() => {
                for (let at = window.activeFocusItem; at; at = at.parent) {
                    if (at === page)
                        return true
                }
                return false
            }, 5000, s.id + " has the keyboard")
        }
        verify(findChild(window.contentItem, "row-more") === null, "More has no row")
    }

    // At the default size, with the list at its top, every pixel of a row
    // in view takes its press, the lowest one's sliver included.
    function test_everyShownPixelOfARowTakesItsPress() {
        const window = signedOutWindow()
        signIn(window)
        const view = find(window, "sidebarScroll")
        Settle.frame(view)
        const shown = view.mapToItem(window.contentItem, 0, 0)
        const missed = []
        let rows = 0
        for (const s of window.navigator.allSections) {
            const row = findChild(window.contentItem, "row-" + s.id)
            if (row === null)
                continue
            // The row's pixels in view, in the window.
            const at = row.mapToItem(window.contentItem, 0, 0)
            const left = Math.ceil(Math.max(at.x, shown.x))
            const right = Math.floor(Math.min(at.x + row.width, shown.x + view.width)) - 1
            const top = Math.ceil(Math.max(at.y, shown.y))
            const bottom = Math.floor(Math.min(at.y + row.height, shown.y + view.height)) - 1
            if (bottom < top)
                continue
            ++rows
            for (const y of [top, Math.round((top + bottom) / 2), bottom]) {
                for (const x of [left, Math.round((left + right) / 2), right]) {
                    mousePress(window.contentItem, x, y)
                    if (!row.pressed)
                        missed.push(s.id + " at " + x + "," + y)
                    // Released away from the row: nothing is opened.
                    mouseMove(window.contentItem, window.width - 10, 10)
                    mouseRelease(window.contentItem, window.width - 10, 10)
                }
            }
        }
        verify(rows >= 10, rows + " rows shown")
        compare(missed, [])
    }

    function test_morePushesAndKeysNavigatePerWindow() {
        const window = signedOutWindow()
        signIn(window)
        window.navigator.select("more")
        const tile = find(window, "tile-exam")
        tryVerify(() => tile.width > 0 && tile.opacity === 1)
        Settle.frame(tile)
        tile.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        tryVerify(() => findChild(window.contentItem, "page-exam") !== null)
        compare(window.navigator.selection, "more")
        const other = createTemporaryObject(mainComponent, testCase)
        other.requestActivate()
        tryVerify(() => other.activeFocusItem !== null)
        keyClick(Qt.Key_0, Qt.ControlModifier)
        compare(other.navigator.selection, "worksheet")
        keyClick(Qt.Key_G, Qt.ControlModifier | Qt.ShiftModifier)
        compare(other.navigator.selection, "games")
        keyClick(Qt.Key_Comma, Qt.ControlModifier)
        compare(other.navigator.selection, "settings")
        // The sidebar scrolls to the chosen row.
        const view = findChild(other.contentItem, "sidebarScroll")
        const row = findChild(other.contentItem, "row-settings")
        const top = row.mapToItem(view, 0, 0).y
        verify(top >= 0 && top + row.height <= view.height, "the Settings row is in view at " + top)
        compare(window.navigator.selection, "more", "the window without focus keeps its section")
    }

    // The QML type of an item, as its text form names it ("SettingsPage_QMLTYPE_12(0x…)").
    function typeOf(item) {
        return String(item).split("(")[0]
    }

    function test_moreTilesOpenTheSidebarsPages() {
        const window = signedOutWindow()
        signIn(window)
        const stack = find(window, "detailStack")
        for (const group of window.navigator.moreGroups) {
            for (const s of group.sections) {
                window.navigator.select(s.id)
                tryVerify(() => !stack.busy && stack.currentItem.objectName === "page-" + s.id, 5000, s.id)
                const sidebarType = typeOf(stack.currentItem)
                window.navigator.select("more")
                tryVerify(() => !stack.busy && findChild(window.contentItem, "tile-" + s.id) !== null)
                const tile = find(window, "tile-" + s.id)
                tile.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Space)
                tryVerify(() => !stack.busy && stack.depth === 2, 5000, s.id)
                compare(typeOf(stack.currentItem), sidebarType, s.id)
                compare(stack.currentItem.section, s.id)
                if (s.id === "settings")
                    verify(stack.currentItem instanceof SettingsPage, "the settings form, not a title")
                const back = find(window, "moreBack")
                verify(back.visible)
                mouseClick(back)
                tryVerify(() => !stack.busy && stack.depth === 1 && stack.currentItem instanceof MorePage)
                verify(!back.visible)
            }
        }
        // Escape leads back too.
        find(window, "tile-games").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        tryVerify(() => !stack.busy && stack.depth === 2)
        stack.currentItem.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        tryVerify(() => !stack.busy && stack.depth === 1)
    }

    function test_routingHooks() {
        const window = signedOutWindow()
        window.openUrl("tanviro://rapid")
        compare(window.navigator.selection, "skim")
        window.openUrl("tanviro://RAPID")
        compare(window.navigator.selection, "skim")
        window.openUrl("tanviro://saved")
        compare(window.navigator.selection, "saved")
        compare(window.navigator.morePath, [])
        window.openUrl("tanviro://")
        compare(window.navigator.selection, "saved")
    }

    function test_tabReachesEveryControlWithARing() {
        const window = signedOutWindow()
        const names = ["appleButton", "googleButton", "emailField", "passwordField", "modeToggle", "forgotButton"]
        find(window, "appleButton").forceActiveFocus(Qt.TabFocusReason)
        const seen = []
        for (let i = 0; i < 8; ++i) {
            const item = window.activeFocusItem
            if (item && item.objectName)
                seen.push(item.objectName)
            keyClick(Qt.Key_Tab)
        }
        for (const n of names)
            verify(seen.indexOf(n) >= 0, n + " takes focus; seen " + seen)
        const apple = find(window, "appleButton")
        apple.forceActiveFocus(Qt.TabFocusReason)
        verify(apple.visualFocus)
        verify(apple.background.children[0].visible, "the focus ring shows")
    }

    // The light window is saved by the end-to-end run (shell-main.png): in
    // dark, the window is drawn on the night canvas, the sidebar's selected
    // row in its accent tint.
    function test_screenshotDark() {
        const window = signedOutWindow()
        signIn(window)
        for (const theme of ["light", "dark"]) {
            AppModel.themePref = theme
            tryCompare(QVColor, "dark", theme === "dark")
        }
        const rootView = find(window, "rootView")
        const stack = find(window, "detailStack")
        tryVerify(() => !stack.busy && find(window, "studyDetail").opacity === 1)
        Settle.frame(rootView)
        // The whole window, the menu bar included, in window coordinates.
        const image = grabImage(window.contentItem.parent)
        image.save(fakeService.artifactPath("shell-main-dark.png"))
        const canvas = rootView.mapToItem(null, 1, rootView.height / 2)
        verify(Contrast.near(image.pixel(canvas.x, canvas.y), QVColor.night), "the sidebar on the night canvas")
        const row = find(window, "row-" + window.navigator.selection)
        const at = row.mapToItem(null, 2, row.height / 2)
        verify(Contrast.near(image.pixel(at.x, at.y), Contrast.over(QVColor.alpha(QVColor.accent, 0.12), QVColor.night)),
               "the selected row's tint")
        AppModel.themePref = "system"
    }
}
