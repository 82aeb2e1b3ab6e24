import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// One main window: the root view with its own navigation, the window's
// appearance, its "File" and "Navigate" menus and shortcuts, the activation
// hooks and the question before a quit that would lose changes.
QVApplicationWindow {
    id: root

    readonly property alias navigator: rootView.navigator
    readonly property alias appearance: appearance
    // Where the application decides to end (QuitControl): "Quit" in the
    // "File" menu and its keys ask it as the tray's "Quit" does, and the
    // question it puts opens here when asked in this window.
    property QtObject quitControl: QuitControl

    title: "Tanviro"
    // The sizes are the content's: the menu bar comes on top.
    minimumWidth: 1020
    minimumHeight: 600 + menuBar.implicitHeight
    width: 1180
    height: 680 + menuBar.implicitHeight
    visible: true

    // The window's "Quit": the quit the tray's "Quit" asks for.
    function requestQuit() {
        quitControl.requestQuit()
    }

    // Opens the section of a "tanviro://" address in this window.
    function openUrl(url: string) {
        rootView.navigator.openUrl(url)
    }

    Appearance {
        id: appearance

        model: AppModel
        onDarkChanged: QVColor.dark = dark
        onReduceMotionChanged: QVMotion.reduceMotion = reduceMotion
        Component.onCompleted: {
            QVColor.dark = dark
            QVMotion.reduceMotion = reduceMotion
        }
    }

    RootView {
        id: rootView

        anchors.fill: parent
    }

    menuBar: NavigateMenuBar {
        navigator: rootView.navigator
        items: navigate.items
        quitKeys: navigate.quitKeys
        onQuitRequested: root.requestQuit()
    }

    UnsavedQuitAlert {
        control: root.quitControl
        window: root
    }

    NavigateActions {
        id: navigate

        navigator: rootView.navigator
        onQuitRequested: root.requestQuit()
    }

    // Active: the window has focus; background: hidden, minimised or closed.
    onActiveChanged: {
        if (active)
            rootView.navigator.windowActivated()
    }
    onVisibilityChanged: visibility => {
        if (visibility === Window.Hidden || visibility === Window.Minimized)
            rootView.navigator.windowHidden()
    }
    onClosing: rootView.navigator.windowHidden()
}
