// A Secret Service of the test's own on the test's private session bus: a
// gnome-keyring daemon unlocked with a throwaway password, its keyring in a
// folder of the test. While it runs, the application keeps its signed-in
// session across starts, as on a desktop with a keyring.
#pragma once

#include <QProcess>
#include <QString>

namespace tanviro::e2e {

class PrivateSecretService
{
public:
    // Starts the daemon with its files under `folder` and waits until it
    // answers on the bus.
    explicit PrivateSecretService(const QString &folder);
    // Ends the daemon: the bus has no Secret Service again.
    ~PrivateSecretService();
    PrivateSecretService(const PrivateSecretService &) = delete;
    PrivateSecretService &operator=(const PrivateSecretService &) = delete;

    bool started() const { return m_started; }

private:
    QProcess m_daemon;
    bool m_started = false;
};

} // namespace tanviro::e2e
