import QtQuick
import QtQuick.Controls
import QtTest
import Tanviro
import Tanviro.Design

// "Continue with Google" on the sign-in screen: the e-mail sheet while Google
// sign-in is not configured, else the browser flow with its waiting sheet.
TestCase {
    id: testCase

    name: "GoogleSignIn"
    when: windowShown

    function userJson(email) {
        return JSON.stringify({
            id: 8, email: email, name: "An", provider: "google", target_level: "N5",
            session_token: "tok-g", email_verified: true
        })
    }

    Component {
        id: mainComponent

        Main {}
    }

    function find(window, name) {
        const auth = findChild(window.contentItem, "authPage")
        let item = findChild(window.contentItem, name)
        for (const sheet of [auth.socialSheet, auth.googleSheet]) {
            if (!item && sheet.objectName === name)
                item = sheet
            if (!item)
                item = findChild(sheet.contentItem, name)
        }
        verify(item !== null, "found " + name)
        return item
    }

    function signedOutWindow(configured) {
        if (AppModel.isLoggedIn) {
            fakeService.signOut()
            tryVerify(() => !AppModel.isLoggedIn)
        }
        AppModel.authError = ""
        fakeService.clear()
        googleSignIn.setConfigured(configured)
        const window = createTemporaryObject(mainComponent, testCase)
        verify(window !== null)
        window.requestActivate()
        tryVerify(() => window.active)
        return window
    }

    function loginBody() {
        const bodies = fakeService.bodies("/api/v1/auth/login")
        compare(bodies.length, 1)
        return JSON.parse(bodies[0])
    }

    function cleanup() {
        googleSignIn.setConfigured(false)
    }

    function test_unconfiguredOpensTheFallbackSheetWhichSendsNoToken() {
        const window = signedOutWindow(false)
        const opened = googleSignIn.openedCount()
        mouseClick(find(window, "googleButton"))
        const sheet = find(window, "socialEmailSheet")
        tryVerify(() => sheet.opened)
        compare(sheet.title, "Sign in with Google")
        compare(find(window, "socialEmailField").title, "Gmail address")
        verify(!find(window, "googleWaitSheet").visible)
        compare(googleSignIn.openedCount(), opened, "no browser")
        fakeService.answerJson("POST", "/api/v1/auth/login", userJson("an@gmail.com"))
        find(window, "socialEmailField").text = " An@Gmail.com "
        find(window, "socialNameField").text = "   "
        mouseClick(find(window, "socialContinue"))
        tryVerify(() => AppModel.isLoggedIn)
        const body = loginBody()
        compare(body.provider, "google")
        compare(body.email, "an@gmail.com")
        verify(!("provider_token" in body))
        verify(!("name" in body))
    }

    function test_waitingSheetCancelEndsQuietly() {
        const window = signedOutWindow(true)
        const opened = googleSignIn.openedCount()
        const button = find(window, "googleButton")
        mouseClick(button)
        const sheet = find(window, "googleWaitSheet")
        tryVerify(() => sheet.opened)
        compare(googleSignIn.openedCount(), opened + 1)
        verify(!button.enabled)
        verify(!find(window, "submitButton").enabled)
        verify(!find(window, "socialEmailSheet").visible)
        mouseClick(findChild(sheet.contentItem, "sheetClose"))
        tryVerify(() => !sheet.visible)
        tryVerify(() => button.enabled)
        verify(!find(window, "errorLine").visible)
        verify(!AppModel.isLoggedIn)
    }

    function test_escapeCancelsToo() {
        const window = signedOutWindow(true)
        const button = find(window, "googleButton")
        mouseClick(button)
        const sheet = find(window, "googleWaitSheet")
        tryVerify(() => sheet.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)
        tryVerify(() => button.enabled)
        verify(!find(window, "errorLine").visible)
    }

    function test_agreeingInTheBrowserSignsInWithTheIdToken() {
        const window = signedOutWindow(true)
        mouseClick(find(window, "googleButton"))
        const sheet = find(window, "googleWaitSheet")
        tryVerify(() => sheet.opened)
        fakeService.answerJson("POST", "/api/v1/auth/login", userJson("an.nguyen@gmail.com"))
        googleSignIn.agreeInBrowser()
        tryVerify(() => AppModel.isLoggedIn)
        const body = loginBody()
        compare(body.provider, "google")
        compare(body.email, "an.nguyen@gmail.com")
        compare(body.provider_token.split(".").length, 3)
        compare(body.avatar_url, "https://lh3.googleusercontent.com/a/an=s96-c")
    }
}
