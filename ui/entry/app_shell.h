#pragma once

#include "bridge/bridge_calls.h"
#include "images/card_image_cache.h"
#include "main_windows.h"
#include "passive/passive_notifier.h"
#include "passive/passive_panel_controller.h"
#include "passive/passive_snapshot.h"
#include "platform/account/session_vault.h"
#include "platform/account/social_auth.h"
#include "platform/files/app_paths.h"
#include "platform/files/file_problems.h"
#include "platform/files/settings_store.h"
#include "platform/notifications/dbus_notification_center.h"
#include "platform/time/wall_alarm.h"
#include "shell/quit_control.h"
#include "speech/speech_services.h"
#include "state/app_model.h"
#include "study/card_speaker.h"

#include <QQmlApplicationEngine>
#include <QStringList>

#include <memory>

class QQuickWindow;

namespace tanviro {

// The long-lived objects of one running application, in the order they are
// made: the one settings store, the session vault, the application state
// (with the saved session restored before the first frame), the quit control
// (it outlives the windows that show its question), social sign-in,
// the speech engine the study sessions speak through, the card pictures, the passive
// notifications, the passive-learning controller, and the QML engine with the
// main windows and the tray icon. The process entry and the end-to-end driver
// build the same shell.
class AppShell
{
public:
    // Names the application and picks the controls' style; call once, before
    // the shell is made.
    static void configure();

    explicit AppShell(const AppPaths &paths);
    ~AppShell();
    AppShell(const AppShell &) = delete;
    AppShell &operator=(const AppShell &) = delete;

    // Shows the tray icon and the first main window, and opens the addresses
    // in it; false when the window could not be made. Without a tray, closing
    // the last window ends the application.
    bool start(const QStringList &urls);
    // Opens the addresses in the front window (a new one when every window
    // is closed) and brings it forward.
    void open(const QStringList &urls);

    AppModel &model() { return m_model; }
    QQmlApplicationEngine &engine() { return m_engine; }
    MainWindows &windows() { return m_windows; }
    PassivePanelController &passive() { return m_passive; }
    QuitControl &quitControl() { return m_quit; }
    // The tray icon (none when its module is missing).
    QObject *tray() const { return m_tray.get(); }
    // The main window that was active last, else the newest (none when all are closed).
    QQuickWindow *frontWindow() const { return m_windows.front(); }

private:
    QObject *makePassivePanel(PassivePanelController &controller);

    AppPaths m_paths;
    // What goes wrong with the learner's files, from the settings file on.
    FileProblems m_fileProblems;
    // Every user of the settings file shares this one store, so no writer
    // erases another's keys.
    JsonFileSettingsStore m_settings;
    SecretServiceSessionVault m_sessionVault;
    AppModel m_model;
    // Every quit the learner asks for (the tray's, the last window's close);
    // it goes after the engine and the windows, whose question reads it.
    QuitControl m_quit;
    // Google sign-in opens the learner's own web browser.
    SocialAuth m_socialAuth;
    SpeechServices m_speech;
    TtsCardSpeaker m_cardSpeaker;
    // Card pictures for every screen; goes after the engine that loads from it.
    CardImageCache m_images;
    RealtimeAlarm m_alarm;
    DBusNotificationCenter m_notifications;
    PassiveSnapshot m_snapshot;
    PassiveNotifier m_notifier;
    PassivePanelController m_passive;
    QQmlApplicationEngine m_engine;
    MainWindows m_windows;
    std::unique_ptr<QObject> m_tray;
    // The floating window of passive cards, made at the first card; a window
    // made anew (the compositing manager came or went) drops the earlier one.
    std::unique_ptr<QObject> m_passivePanel;
};

} // namespace tanviro
