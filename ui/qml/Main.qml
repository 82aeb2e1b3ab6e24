import QtQuick
import QtQuick.Controls
import Tanviro
import Tanviro.Design

// One main window: the root view with its own navigation, the window's
// appearance, its "Navigate" menu and shortcuts, the activation hooks and
// the question before a quit that would lose changes.
QVApplicationWindow {
    id: root

    readonly property alias navigator: rootView.navigator
    readonly property alias appearance: appearance

    title: "Tanviro"
    // The sizes are the content's: the menu bar comes on top.
    minimumWidth: 1020
    minimumHeight: 600 + menuBar.implicitHeight
    width: 1180
    height: 680 + menuBar.implicitHeight
    visible: true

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
    }

    UnsavedQuitAlert {
        control: QuitControl
        window: root
    }

    NavigateActions {
        id: navigate

        navigator: rootView.navigator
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
