.pragma library

// The layout check's pages of Settings (the page, each page it pushes, and
// its two alerts) and of More.

function settingsPage(d) {
    return d.select("settings")
}

// A page that Settings pushes from the named link.
function pushed(link, pageName) {
    return {
        name: "settings-" + link,
        open: d => {
            settingsPage(d)
            d.reveal(link)
            d.click(link)
            d.shown(pageName)
            const stack = d.find("detailStack")
            d.until(() => !stack.busy, "the page in place")
        }
    }
}

// An alert that Settings opens from the named button.
function alert(button, dialogName) {
    return {
        name: "settings-" + button,
        open: d => {
            settingsPage(d)
            d.reveal(button)
            d.click(button)
            const dialog = d.shown(dialogName)
            d.until(() => dialog.opened, "the alert open")
        },
        leave: d => {
            d.find(dialogName).close()
            d.gone(dialogName)
        }
    }
}

const pages = [
    { name: "settings", open: settingsPage },
    pushed("editProfile", "profileEditPage"),
    pushed("signedInDevices", "devicesPage"),
    pushed("changePassword", "changePasswordPage"),
    alert("deleteProgress", "resetProgressDialog"),
    alert("deleteAccount", "deleteAccountDialog"),
    { name: "more", open: d => d.select("more") }
]
