/*
 * Decides when the application may end. With no failed write a request quits at once; otherwise a
 * coroutine saves everything once more, then quits or publishes a window and the unsaved list for
 * the question. m_saving keeps requests from starting a second save, and m_decided lets the quit
 * happen once.
 */
#include "shell/quit_control.h"

#include "platform/files/file_problems.h"
#include "state/app_model.h"

#include <QCoreApplication>
#include <QJSEngine>

namespace tanviro {

namespace {
QPointer<QuitControl> g_control;
} // namespace

QuitControl::QuitControl(AppModel &model, WindowMaker askIn, QObject *parent)
    : QObject(parent), m_model(model), m_askIn(std::move(askIn))
{
    g_control = this;
}

QuitControl *QuitControl::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT_X(g_control, "QuitControl", "the quit control is made before QML uses it");
    // QML would otherwise take ownership of the object and could delete it.
    QJSEngine::setObjectOwnership(g_control, QJSEngine::CppOwnership);
    return g_control;
}

bool QuitControl::lastCloseMayQuit()
{
    if (m_decided || m_model.fileProblems().failedWrites().isEmpty())
        return true;
    requestQuit();
    return false;
}

void QuitControl::requestQuit()
{
    if (m_decided || m_saving)
        return;
    if (m_model.fileProblems().failedWrites().isEmpty()) {
        quitNow();
        return;
    }
    [[maybe_unused]] auto deciding = saveAndQuit();
}

void QuitControl::tryAgain()
{
    // Clearing first means a repeated failure with the same window and list is still a change, so
    // setAsking() emits again.
    setAsking(nullptr, {});
    if (m_decided || m_saving)
        return;
    [[maybe_unused]] auto deciding = saveAndQuit();
}

void QuitControl::quitWithoutSaving()
{
    setAsking(nullptr, {});
    quitNow();
}

void QuitControl::stay()
{
    setAsking(nullptr, {});
}

QCoro::Task<void> QuitControl::saveAndQuit()
{
    // The control may be destroyed while the save is awaited; no member may be touched then.
    const QPointer<QuitControl> self(this);
    setSaving(true);
    auto saving = m_model.saveEverything();
    QStringList unsaved = co_await saving;
    if (!self)
        co_return;
    setSaving(false);
    // quitWithoutSaving() can decide the quit while the save runs.
    if (m_decided)
        co_return;
    if (unsaved.isEmpty()) {
        quitNow();
        co_return;
    }
    setAsking(m_askIn ? m_askIn() : nullptr, std::move(unsaved));
}

void QuitControl::quitNow()
{
    if (m_decided)
        return;
    // Set before the signal, so a slot calling back in finds the quit already decided.
    m_decided = true;
    Q_EMIT quitting();
    QCoreApplication::quit();
}

void QuitControl::setAsking(QObject *window, QStringList unsaved)
{
    if (m_askingWindow == window && m_unsaved == unsaved)
        return;
    m_askingWindow = window;
    m_unsaved = std::move(unsaved);
    Q_EMIT askingChanged();
}

void QuitControl::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

} // namespace tanviro
