#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace tanviro {

class AppModel;

// Where the application decides to end: the tray's Quit, the engine's quit
// and exit, and the close of the last window where that ends it all come
// here. While writes of the learner's data fail, everything is written once
// more first; what is still not saved is put to the learner in a window
// ("Try again", "Quit without saving", Escape stays). A quit by signal or a
// sign-out does not come here: the model logs what it could not save.
//
// One per process, reached from QML as the singleton `QuitControl`; the
// window asked in is made known through askingWindow.
class QuitControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The window that shows the question; none while nobody is asked.
    Q_PROPERTY(QObject *askingWindow READ askingWindow NOTIFY askingChanged)
    // What is not saved and where, one line per folder.
    Q_PROPERTY(QStringList unsaved READ unsaved NOTIFY askingChanged)
    // Writing everything once more before quitting.
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    // `askIn` brings a main window forward (making one when none is open)
    // and answers it.
    using WindowMaker = std::function<QObject *()>;

    QuitControl(AppModel &model, WindowMaker askIn, QObject *parent = nullptr);

    static QuitControl *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    QObject *askingWindow() const { return m_askingWindow; }
    const QStringList &unsaved() const { return m_unsaved; }
    bool saving() const { return m_saving; }

    // For the close of the last window that ends the application: true when
    // it may go on now (nothing failed to write, or the quit was decided);
    // otherwise the window stays and the quit is decided here.
    bool lastCloseMayQuit();

public Q_SLOTS:
    void requestQuit();
    void tryAgain();
    void quitWithoutSaving();
    // The learner keeps working: nothing ends.
    void stay();

Q_SIGNALS:
    void askingChanged();
    void savingChanged();
    // The application is asked to end, just before the event loop is told.
    void quitting();

private:
    QCoro::Task<void> saveAndQuit();
    void quitNow();
    void setAsking(QObject *window, QStringList unsaved);
    void setSaving(bool saving);

    AppModel &m_model;
    WindowMaker m_askIn;
    QPointer<QObject> m_askingWindow;
    QStringList m_unsaved;
    bool m_saving = false;
    bool m_decided = false;
};

} // namespace tanviro
