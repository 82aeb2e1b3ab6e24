import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design
import "contrast.js" as Contrast
import "settle.js" as Settle
import "picture.js" as Picture

// The settings section and its pages in the whole window, over the real
// model and the loopback fake service.
TestCase {
    id: testCase

    name: "Settings"
    when: windowShown

    readonly property string deletePath: "/api/v1/user/an@example.com"
    readonly property string resetPath: "/api/v1/user/an@example.com/reset"
    readonly property string pushReply: JSON.stringify({
        server_time: "2026-03-01T09:00:00Z", logs_accepted: 0, updated_cards: []
    })

    function userJson(provider, verified) {
        return JSON.stringify({
            id: 7, email: "an@example.com", name: "An", provider: provider, target_level: "N4",
            session_token: "tok-1", email_verified: verified
        })
    }

    Component {
        id: mainComponent

        Main {}
    }

    Component {
        id: lonePage

        QVApplicationWindow {
            width: 800
            height: 1000
            visible: true

            SettingsPage {
                anchors.fill: parent
            }
        }
    }

    // A window signed in with an account of the provider, showing Settings.
    function settingsWindow(provider, verified) {
        if (AppModel.isLoggedIn) {
            fakeService.signOut()
            tryVerify(() => !AppModel.isLoggedIn)
        }
        fakeService.clear()
        fakeService.answerJson("POST", "/api/v1/sync/push", pushReply)
        // The passive settings' sample card shows its picture.
        Picture.serve(fakeService, "/assets/vocab_illustrations/taberu.png")
        const window = createTemporaryObject(mainComponent, testCase)
        window.requestActivate()
        tryVerify(() => window.active)
        fakeService.answerJson("POST", "/api/v1/auth/login", userJson(provider ?? "email", verified ?? true))
        const form = findChild(window.contentItem, "authPage").form
        form.email = "an@example.com"
        form.password = "secret"
        form.submit()
        tryVerify(() => AppModel.isLoggedIn)
        // An unverified password account is asked for its code at sign-in.
        if ((provider === "email" || provider === "local") && verified === false)
            tryVerify(() => AppModel.pendingVerificationEmail !== "")
        AppModel.pendingVerificationEmail = ""
        keyClick(Qt.Key_Comma, Qt.ControlModifier)
        tryVerify(() => findChild(window.contentItem, "page-settings") !== null)
        settled(window)
        fakeService.clear()
        return window
    }

    // Waits for the detail column's transitions to end.
    function settled(window) {
        const stack = find(window, "detailStack")
        tryVerify(() => !stack.busy && stack.currentItem.opacity === 1)
        Settle.frame(stack)
    }

    function find(window, name) {
        const item = findChild(window.contentItem, name)
        verify(item !== null, "found " + name)
        return item
    }

    function page(window) {
        return find(window, "page-settings")
    }

    function inDialog(dialog, name) {
        const item = findChild(dialog.contentItem, name)
        verify(item !== null, "found " + name)
        return item
    }

    // The item of a popup list whose text is `text`.
    function itemWithText(item, text) {
        if (!item || !item.children)
            return null
        if (item.text === text && item.visible)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = itemWithText(item.children[i], text)
            if (found)
                return found
        }
        return null
    }

    // Clicks a control once the form has scrolled it into view.
    function click(item) {
        tryVerify(() => item.visible && item.width > 0)
        QVScroll.revealInFlickables(item, 16)
        Settle.frame(item)
        mouseClick(item)
    }

    // The page pushed onto the detail column, once it stands still.
    function pushed(window, name) {
        tryVerify(() => findChild(window.contentItem, name) !== null)
        settled(window)
        return find(window, name)
    }

    function cleanup() {
        AppModel.themePref = "system"
        AppModel.glossLang = "vi"
        AppModel.pendingVerificationEmail = ""
    }

    function cleanupTestCase() {
        if (AppModel.isLoggedIn) {
            fakeService.signOut()
            tryVerify(() => !AppModel.isLoggedIn)
        }
    }

    function test_accountRows_data() {
        return [
            { tag: "unverified local", provider: "local", verified: false, verify: true, password: true },
            { tag: "verified email", provider: "email", verified: true, verify: false, password: true },
            { tag: "google", provider: "google", verified: false, verify: false, password: false },
            { tag: "apple", provider: "apple", verified: true, verify: false, password: false }
        ]
    }

    function test_accountRows(data) {
        const window = settingsWindow(data.provider, data.verified)
        compare(find(window, "accountName").text, "An")
        compare(find(window, "accountEmail").text, "an@example.com")
        verify(find(window, "avatarEmblem").visible)
        verify(find(window, "editProfile").visible)
        verify(find(window, "signedInDevices").visible)
        compare(find(window, "verifyEmail").visible, data.verify)
        compare(find(window, "changePassword").visible, data.password)
        verify(find(window, "signOut").visible)
        verify(find(window, "deleteAccount").enabled)
        if (data.verify) {
            fakeService.answerJson("POST", "/api/v1/auth/send-code", "{}")
            click(find(window, "verifyEmail"))
            const sheet = find(window, "rootView").verificationSheet
            tryVerify(() => sheet.opened)
            compare(AppModel.pendingVerificationEmail, "an@example.com")
            sheet.close()
        }
    }

    function test_nobodySignedIn() {
        if (AppModel.isLoggedIn) {
            fakeService.signOut()
            tryVerify(() => !AppModel.isLoggedIn)
        }
        const lone = createTemporaryObject(lonePage, testCase).contentItem
        verify(findChild(lone, "avatarEmblem").visible)
        compare(findChild(lone, "accountName").text, "—")
        compare(findChild(lone, "accountEmail").text, "")
        for (const name of ["editProfile", "signedInDevices", "verifyEmail", "changePassword"])
            verify(!findChild(lone, name).visible, name)
        verify(findChild(lone, "signOut").visible)
        verify(!findChild(lone, "deleteAccount").enabled)
        verify(findChild(lone, "deleteProgress").enabled)
    }

    function test_syncRowFollowsTheStatus() {
        const window = settingsWindow("email", true)
        const syncNow = find(window, "sync-now")
        const symbol = find(window, "syncSymbol")
        fakeService.hold("POST", "/api/v1/sync/push", pushReply)
        click(syncNow)
        tryCompare(find(window, "syncLabel"), "text", "Syncing…")
        verify(!syncNow.enabled)
        verify(symbol.spinning)
        compare(symbol.symbol, "arrow.trianglehead.2.clockwise")
        compare(symbol.color, QVColor.systemOrange)
        tryVerify(() => fakeService.heldCount() === 1)
        fakeService.releaseNext()
        tryCompare(find(window, "syncLabel"), "text", "Synced")
        verify(syncNow.enabled)
        verify(!symbol.spinning)
        compare(symbol.symbol, "checkmark.icloud")
        compare(symbol.color, QVColor.systemGreen)
        fakeService.answerJson("POST", "/api/v1/sync/push", "{\"error\":\"down\"}", 500)
        click(syncNow)
        tryCompare(find(window, "syncLabel"), "text", "Sync error")
        compare(symbol.symbol, "exclamationmark.icloud")
        compare(symbol.color, QVColor.sakura)
        verify(syncNow.enabled)
    }

    function test_pickers() {
        const window = settingsWindow("email", true)
        const theme = find(window, "appearancePicker-box")
        theme.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(AppModel.themePref, "dark")
        tryCompare(QVColor, "dark", true)
        compare(theme.displayText, "Dark")

        const language = find(window, "languagePicker-box")
        click(language)
        tryVerify(() => language.popup.opened)
        const korean = itemWithText(language.popup.contentItem, "한국어")
        verify(korean !== null)
        Settle.frame(window.contentItem)
        grabImage(window.contentItem).save(fakeService.artifactPath("settings-languages-dark.png"))
        click(korean)
        compare(AppModel.glossLang, "ko")
        compare(language.displayText, "한국어")
    }

    // Each list opened in each scheme: its highlighted row's text stands out
    // from the row's fill.
    function test_pickerListsReadInBothSchemes_data() {
        return [
            { tag: "appearance, light", box: "appearancePicker-box", theme: "light" },
            { tag: "appearance, dark", box: "appearancePicker-box", theme: "dark" },
            { tag: "meaning language, light", box: "languagePicker-box", theme: "light" },
            { tag: "meaning language, dark", box: "languagePicker-box", theme: "dark" }
        ]
    }

    function test_pickerListsReadInBothSchemes(data) {
        const window = settingsWindow("email", true)
        AppModel.themePref = data.theme
        tryCompare(QVColor, "dark", data.theme === "dark")
        const box = find(window, data.box)
        click(box)
        tryVerify(() => box.popup.opened)
        const row = box.popup.contentItem.itemAtIndex(box.highlightedIndex)
        verify(row !== null && row.highlighted)
        verify(row.background.visible)
        const fill = Contrast.over(row.background.color, box.popup.background.color)
        const ratio = Contrast.ratio(row.contentItem.color, fill)
        verify(ratio >= 4.5, "the highlighted row's contrast is " + ratio.toFixed(2))
        // The other rows read on the list's own fill.
        const plain = box.popup.contentItem.itemAtIndex(box.highlightedIndex === 0 ? 1 : 0)
        verify(Contrast.ratio(plain.contentItem.color, box.popup.background.color) >= 4.5)
        box.popup.close()
        tryVerify(() => !box.popup.visible)
    }

    function test_resetDialog() {
        const window = settingsWindow("google", true)
        const dialog = page(window).resetDialog
        const resetRow = find(window, "deleteProgress")
        const deleteRow = find(window, "deleteAccount")
        click(resetRow)
        tryVerify(() => dialog.opened)
        click(inDialog(dialog, "alertCancel"))
        tryVerify(() => !dialog.visible)
        // Escape cancels as well.
        click(resetRow)
        tryVerify(() => dialog.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        compare(fakeService.bodies(resetPath).length, 0, "Cancel sends nothing")

        fakeService.hold("POST", resetPath, "{}")
        click(resetRow)
        tryVerify(() => dialog.opened)
        verify(inDialog(dialog, "alertCancel").activeFocus, "Cancel has the focus")
        keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        verify(inDialog(dialog, "alertConfirm").activeFocus)
        verify(inDialog(dialog, "alertConfirm").visualFocus, "the focus ring shows")
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
        tryVerify(() => fakeService.heldCount() === 1)
        verify(!resetRow.enabled)
        verify(!deleteRow.enabled)
        fakeService.releaseNext()
        tryVerify(() => resetRow.enabled)
        verify(deleteRow.enabled)
        compare(fakeService.bodies(resetPath).length, 1)
    }

    function test_deleteAccountByPassword() {
        const window = settingsWindow("email", true)
        const dialog = page(window).deleteDialog
        const error = find(window, "deleteError")
        click(find(window, "deleteAccount"))
        tryVerify(() => dialog.opened)
        const field = inDialog(dialog, "delete-pwd")
        verify(field.visible)
        tryVerify(() => field.activeFocus)
        keyClick(Qt.Key_Return) // the field has no submit action of its own
        verify(dialog.opened)
        click(inDialog(dialog, "alertConfirm"))
        tryVerify(() => error.visible)
        compare(error.text, "Enter your password to confirm.")
        compare(fakeService.bodies(deletePath).length, 0)
        verify(find(window, "deleteAccount").enabled)

        fakeService.answerJson("DELETE", deletePath, "<b>Wrong</b> password", 403)
        click(find(window, "deleteAccount"))
        tryVerify(() => dialog.opened)
        for (const c of "bad")
            keyClick(c)
        click(inDialog(dialog, "alertConfirm"))
        tryCompare(error, "text", "<b>Wrong</b> password")
        compare(error.textFormat, Text.PlainText)
        click(find(window, "deleteAccount"))
        tryVerify(() => dialog.opened)
        compare(field.text, "bad", "the typed password is offered again")
        click(inDialog(dialog, "alertCancel"))
        tryVerify(() => !dialog.visible)
        compare(page(window).settings.deletePwd, "")

        fakeService.answerJson("DELETE", deletePath, "{}")
        click(find(window, "deleteAccount"))
        tryVerify(() => dialog.opened)
        compare(field.text, "")
        keyClick("p")
        click(inDialog(dialog, "alertConfirm"))
        tryVerify(() => !AppModel.isLoggedIn)
        tryVerify(() => findChild(window.contentItem, "authPage") !== null)
        compare(JSON.parse(fakeService.bodies(deletePath)[1]).password, "p")
    }

    // A refused deletion's message, under the danger buttons, comes into view
    // however the form stood: "Permanently delete account" at the window's
    // foot, refused for no password (twice, the same message) and by the
    // service, in the smallest and the default window.
    function test_aRefusedDeletionBringsItsMessageIntoView_data() {
        return [{ tag: "1020 x 600", width: 1020, height: 600 }, { tag: "1180 x 680", width: 1180, height: 680 }]
    }

    function test_aRefusedDeletionBringsItsMessageIntoView(data) {
        const window = settingsWindow("email", true)
        window.width = data.width
        window.height = data.height + window.menuBar.implicitHeight
        settled(window)
        const row = find(window, "deleteAccount")
        const error = find(window, "deleteError")
        const dialog = page(window).deleteDialog
        let view = row.parent
        while (!(view instanceof Flickable))
            view = view.parent
        const refuse = (typed, message) => {
            // The row at the window's foot, as the wheel leaves it.
            view.contentY = Math.max(view.originY, row.mapToItem(view.contentItem, 0, row.height).y - view.height + 2)
            Settle.frame(view)
            const foot = row.mapToItem(view, 0, row.height).y
            verify(foot <= view.height && foot > view.height - 8, "the row at the foot: " + foot)
            mouseClick(row)
            tryVerify(() => dialog.opened)
            for (const c of typed)
                keyClick(c)
            mouseClick(inDialog(dialog, "alertConfirm"))
            tryCompare(error, "text", message)
            tryVerify(() => !dialog.visible && !view.moving)
            Settle.frame(view)
            // The message as drawn, inside the window.
            const at = error.mapToItem(window.contentItem, 0, 0, error.width, error.height)
            verify(at.y >= 0 && at.y + at.height <= window.contentItem.height,
                   message + " at " + at.y + " to " + (at.y + at.height) + " of " + window.contentItem.height)
            const image = grabImage(window.contentItem)
            verify(Contrast.count(image, at, QVColor.sakura) > 0, message + " drawn")
        }
        refuse("", "Enter your password to confirm.")
        refuse("", "Enter your password to confirm.")
        fakeService.answerJson("DELETE", deletePath, "Wrong password", 403)
        refuse("bad", "Wrong password")
        verify(AppModel.isLoggedIn)
    }

    function test_deleteGoogleAccountSignsInAgain() {
        const window = settingsWindow("google", true)
        googleSignIn.setConfigured(true)
        const dialog = page(window).deleteDialog
        const error = find(window, "deleteError")
        click(find(window, "deleteAccount"))
        tryVerify(() => dialog.opened)
        verify(!inDialog(dialog, "delete-pwd").visible)
        compare(inDialog(dialog, "alertMessage").text,
                "You'll sign in again to confirm. The account and ALL data will be permanently deleted — this cannot be undone.")
        const opened = googleSignIn.openedCount()
        click(inDialog(dialog, "alertConfirm"))
        tryVerify(() => googleSignIn.openedCount() === opened + 1)
        verify(!find(window, "deleteAccount").enabled, "busy while the browser is open")
        // Cancel on the waiting sheet ends quietly.
        tryVerify(() => SocialAuth.waiting)
        keyClick(Qt.Key_Escape)
        tryVerify(() => find(window, "deleteAccount").enabled)
        verify(!error.visible)
        // The provider's account is another address: nothing is deleted.
        click(find(window, "deleteAccount"))
        tryVerify(() => dialog.opened)
        click(inDialog(dialog, "alertConfirm"))
        tryVerify(() => googleSignIn.openedCount() === opened + 2)
        googleSignIn.agreeInBrowser()
        tryCompare(error, "text", "Re-authenticated account doesn't match.")
        verify(find(window, "deleteAccount").enabled)
        compare(fakeService.bodies(deletePath).length, 0)
        verify(AppModel.isLoggedIn)
        googleSignIn.setConfigured(false)
    }

    function test_devices() {
        const window = settingsWindow("email", true)
        const devices = [
            { device_id: AppModel.deviceId, device_type: "macos", os_name: "macOS", device_name: "<i>Mac</i>",
              is_active: true, last_active: "2026-03-01T08:00:00Z" },
            { device_id: "phone-1", device_type: "ios", os_name: "iOS 17", device_name: "",
              is_active: true, last_active: "2026-02-27T21:15:00+07:00" },
            { device_id: "old-1", device_type: "macos", os_name: "macOS", device_name: "Old",
              is_active: false, last_active: "2025" }
        ]
        fakeService.answerJson("GET", "/api/v1/user/devices", JSON.stringify(devices))
        click(find(window, "signedInDevices"))
        const devicesPage = pushed(window, "devicesPage")
        tryVerify(() => !devicesPage.devices.loading)
        tryVerify(() => findChild(devicesPage, "device-2") !== null)
        const mine = findChild(devicesPage, "device-0")
        compare(findChild(mine, "deviceName").text, "<i>Mac</i>")
        compare(findChild(mine, "deviceName").textFormat, Text.PlainText)
        verify(findChild(mine, "thisDeviceBadge").visible)
        verify(!findChild(mine, "revoke-device").visible)
        const phone = findChild(devicesPage, "device-1")
        compare(findChild(phone, "deviceName").text, "ios")
        compare(findChild(phone, "deviceDetail").text, "iOS 17 · active 2026-02-27")
        const old = findChild(devicesPage, "device-2")
        verify(findChild(old, "signedOutLabel").visible)
        compare(findChild(old, "deviceDetail").text, "macOS · active 2025")

        fakeService.hold("POST", "/api/v1/user/devices/revoke", "{}")
        const revoke = findChild(phone, "revoke-device")
        click(revoke)
        compare(revoke.text, "…")
        tryVerify(() => fakeService.heldCount() === 1)
        devices[1].is_active = false
        fakeService.answerJson("GET", "/api/v1/user/devices", JSON.stringify(devices))
        fakeService.releaseNext()
        tryVerify(() => devicesPage.devices.revoking === "")
        tryVerify(() => findChild(findChild(devicesPage, "device-1"), "signedOutLabel").visible)
        compare(fakeService.bodies("/api/v1/user/devices").length, 2, "the list loads again")

        // A failed load says so in the empty state's place; the next visit loads again.
        click(findChild(devicesPage, "backButton"))
        fakeService.answerJson("GET", "/api/v1/user/devices", "Service down", 503)
        tryVerify(() => findChild(window.contentItem, "devicesPage") === null)
        click(find(window, "signedInDevices"))
        const failed = pushed(window, "devicesPage")
        tryVerify(() => !failed.devices.loading)
        const empty = findChild(failed, "devicesEmptyText")
        tryCompare(empty, "text", "Service down")
        verify(!findChild(failed, "devicesEmptyTitle").visible)
    }

    function test_profile() {
        const window = settingsWindow("google", true)
        click(find(window, "editProfile"))
        const profile = pushed(window, "profileEditPage")
        const name = findChild(profile, "profile-name")
        const save = findChild(profile, "profile-save")
        compare(name.text, "An")
        compare(profile.form.level, "N4")
        tryVerify(() => name.activeFocus)
        name.selectAll()
        keyClick(Qt.Key_Space)
        verify(!save.enabled, "a blank name keeps Save off")
        name.text = "\u3000Bình "
        name.textEdited()
        verify(save.enabled)
        fakeService.answerJson("POST", "/api/v1/user/profile", "Name taken", 409)
        click(save)
        const error = findChild(profile, "profileError")
        tryCompare(error, "text", "Name taken")
        compare(name.text, "\u3000Bình ")
        const updated = JSON.parse(userJson("google", true))
        updated.name = "Bình"
        fakeService.answerJson("POST", "/api/v1/user/profile", JSON.stringify(updated))
        click(save)
        tryVerify(() => findChild(window.contentItem, "profileEditPage") === null)
        const body = JSON.parse(fakeService.bodies("/api/v1/user/profile")[1])
        compare(body.name, "Bình")
        compare(body.target_level, "N4")
        tryCompare(find(window, "accountName"), "text", "Bình")
    }

    function test_password() {
        const window = settingsWindow("local", true)
        click(find(window, "changePassword"))
        const pagePwd = pushed(window, "changePasswordPage")
        const save = findChild(pagePwd, "pwd-save")
        tryVerify(() => findChild(pagePwd, "pwd-old").activeFocus)
        keyClick(Qt.Key_Space) // one space is a current password
        keyClick(Qt.Key_Tab)
        for (const c of "abcde")
            keyClick(c)
        keyClick(Qt.Key_Tab)
        for (const c of "abcde")
            keyClick(c)
        verify(!save.enabled, "five characters are too few")
        keyClick("f")
        verify(!save.enabled, "the two differ")
        keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        keyClick(Qt.Key_End)
        keyClick("f")
        verify(save.enabled)
        fakeService.answerJson("POST", "/api/v1/user/password", "Wrong current password", 400)
        click(save)
        tryCompare(findChild(pagePwd, "passwordError"), "text", "Wrong current password")
        verify(AppModel.isLoggedIn)
        fakeService.answerJson("POST", "/api/v1/user/password", "{}")
        click(save)
        tryVerify(() => !AppModel.isLoggedIn)
        tryVerify(() => findChild(window.contentItem, "authPage") !== null)
        const body = JSON.parse(fakeService.bodies("/api/v1/user/password")[1])
        compare(body.old_password, " ")
        compare(body.new_password, "abcdef")
    }

    // The wheel turned wherever the pointer rests over the page (a picker,
    // a row, the margin, the scroll bars at the edges) scrolls the page to
    // its end: the last control is in view.
    function test_theWheelScrollsToTheEndWhereverThePointerRests_data() {
        return [{ tag: "1180 x 680", width: 1180, height: 680 }, { tag: "1020 x 600", width: 1020, height: 600 }]
    }

    function test_theWheelScrollsToTheEndWhereverThePointerRests(data) {
        const window = settingsWindow("email", true)
        window.width = data.width
        window.height = data.height
        settled(window)
        const last = find(window, "deleteAccount")
        const picker = find(window, "appearancePicker-box")
        let view = last.parent
        while (!(view instanceof Flickable))
            view = view.parent
        verify(view.contentHeight > view.height, "the page scrolls at this size")
        const column = picker.mapToItem(view, picker.width / 2, 0).x
        const row = last.mapToItem(view, last.width / 2, 0).x
        const points = [
            { name: "the pickers' column", x: column, y: view.height / 2 },
            { name: "the rows' middle", x: row, y: view.height / 3 },
            { name: "the margin", x: 8, y: view.height / 2 },
            { name: "the bottom edge", x: row, y: view.height - 3 },
            { name: "the right edge", x: view.width - 3, y: view.height / 2 }
        ]
        for (const point of points) {
            view.contentY = view.originY
            for (let notch = 0; notch < 16; ++notch)
                mouseWheel(view, point.x, point.y, 0, -120, Qt.NoButton, Qt.NoModifier, 20)
            tryVerify(() => !view.moving)
            const bottom = last.mapToItem(view, 0, last.height).y
            verify(bottom <= view.height, "over " + point.name + " the last control ends at " + bottom + " of "
                   + view.height)
            compare(view.contentY, view.originY + view.contentHeight - view.height, "over " + point.name)
        }
    }

    function test_tabReachesEveryControlWithARing() {
        const window = settingsWindow("email", false)
        const names = ["editProfile", "signedInDevices", "verifyEmail", "changePassword", "signOut", "sync-now",
                       "smartFloatingCards", "appearancePicker-box", "languagePicker-box", "deleteProgress",
                       "deleteAccount"]
        find(window, "editProfile").forceActiveFocus(Qt.TabFocusReason)
        const seen = []
        for (let i = 0; i < 40 && seen.length < 40; ++i) {
            const item = window.activeFocusItem
            if (item && item.objectName && seen.indexOf(item.objectName) < 0)
                seen.push(item.objectName)
            keyClick(Qt.Key_Tab)
        }
        for (const n of names)
            verify(seen.indexOf(n) >= 0, n + " takes focus; seen " + seen)
        const row = find(window, "signOut")
        row.forceActiveFocus(Qt.TabFocusReason)
        verify(row.visualFocus)
        verify(row.background.children[0].visible, "the focus ring shows")
        // Return presses a focused row: here it opens the profile page.
        find(window, "editProfile").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        tryVerify(() => findChild(window.contentItem, "profileEditPage") !== null)
        keyClick(Qt.Key_Escape)
        tryVerify(() => findChild(window.contentItem, "profileEditPage") === null)
    }

    function test_smartFloatingCardsPushesThePassiveSettings() {
        const window = settingsWindow("email", true)
        click(find(window, "smartFloatingCards"))
        const passive = pushed(window, "page-passive")
        verify(passive instanceof PassiveSettingsPage, "the passive settings, not a placeholder")
        compare(passive.section, "passive")
        const back = find(window, "backButton")
        verify(back.visible)
        compare(back.text, "‹ Settings")
        passive.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        tryVerify(() => findChild(window.contentItem, "page-passive") === null)
        verify(findChild(window.contentItem, "page-settings") !== null)
    }

    function test_screenshots() {
        const window = settingsWindow("email", false)
        for (const theme of ["light", "dark"]) {
            AppModel.themePref = theme
            tryCompare(QVColor, "dark", theme === "dark")
            const rootView = find(window, "rootView")
            Settle.frame(rootView)
            let saved = false
            rootView.grabToImage(result => {
                saved = result.saveToFile(fakeService.artifactPath(theme === "light" ? "settings.png" : "settings-dark.png"))
            })
            tryVerify(() => saved)
        }
        // The lower half of the form, and the devices page.
        find(window, "deleteAccount").forceActiveFocus(Qt.TabFocusReason)
        const rootView = find(window, "rootView")
        Settle.frame(rootView)
        let lower = false
        rootView.grabToImage(result => { lower = result.saveToFile(fakeService.artifactPath("settings-lower-dark.png")) })
        tryVerify(() => lower)
        fakeService.answerJson("GET", "/api/v1/user/devices", JSON.stringify([
            { device_id: AppModel.deviceId, device_type: "macos", os_name: "macOS", device_name: "Tanviro's Mac",
              is_active: true, last_active: "2026-03-01T08:00:00Z" },
            { device_id: "phone-1", device_type: "ios", os_name: "iOS 17", device_name: "An's iPhone",
              is_active: true, last_active: "2026-02-27T21:15:00+07:00" },
            { device_id: "old-1", device_type: "macos", os_name: "macOS", device_name: "Old Mac",
              is_active: false, last_active: "2025-11-02T10:00:00Z" }
        ]))
        find(window, "signedInDevices").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        const devicesPage = pushed(window, "devicesPage")
        tryVerify(() => findChild(devicesPage, "device-2") !== null)
        Settle.frame(rootView)
        let devices = false
        rootView.grabToImage(result => { devices = result.saveToFile(fakeService.artifactPath("settings-devices-dark.png")) })
        tryVerify(() => devices)
        // The pages and the deletion alert in light.
        AppModel.themePref = "light"
        tryCompare(QVColor, "dark", false)
        keyClick(Qt.Key_Escape)
        tryVerify(() => findChild(window.contentItem, "devicesPage") === null)
        settled(window)
        const dialog = page(window).deleteDialog
        const del = find(window, "deleteAccount")
        del.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        tryVerify(() => dialog.opened)
        Settle.frame(window.contentItem)
        grabImage(window.contentItem).save(fakeService.artifactPath("settings-delete-alert.png"))
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        find(window, "changePassword").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        pushed(window, "changePasswordPage")
        keyClick("x")
        grabImage(window.contentItem).save(fakeService.artifactPath("settings-password.png"))
        keyClick(Qt.Key_Escape)
        tryVerify(() => findChild(window.contentItem, "changePasswordPage") === null)
        settled(window)
        find(window, "editProfile").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        pushed(window, "profileEditPage")
        grabImage(window.contentItem).save(fakeService.artifactPath("settings-profile.png"))
    }
}
