/*
 * Ends the event loop with exit code 0 on SIGTERM or SIGINT. The handler only writes a byte to a
 * socket pair; a notifier on the other end wakes the event loop, which runs quit() as ordinary
 * code.
 */
#include "platform/desktop/quit_on_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tanviro {

namespace {

// Global because a signal handler receives nothing but the signal number; -1 means not open.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

void handleWith(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal are resumed where the system allows it.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace

QuitOnSignals::QuitOnSignals(QObject *parent) : QObject(parent)
{
    // One instance at a time: a second finds the pair open and stays inactive.
    if (g_signalPipe[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignals::quit);
    // Installed last, once there is a pair to write to.
    handleWith(onSignal);
}

QuitOnSignals::~QuitOnSignals()
{
    if (!m_notifier)
        return;
    // Default handling returns before the descriptors close, so the handler cannot write to a
    // closed one.
    handleWith(SIG_DFL);
    delete m_notifier;
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

void QuitOnSignals::quit()
{
    char bytes[16];
    // The socket is non-blocking, so the loop ends once it is empty.
    while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    m_notifier->setEnabled(false);
    // A second signal then ends the process at once, even if shutdown hangs.
    handleWith(SIG_DFL);
    QCoreApplication::exit(0);
}

} // namespace tanviro
