#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

namespace tanviro {

// The desktop's appearance as the settings portal tells it: the colour scheme
// ("org.freedesktop.appearance" "color-scheme": 1 prefers dark; 0, 2 or no
// portal, light) and GNOME's "enable-animations" (absent: animations on).
// Reads are asynchronous and followed by SettingChanged; a missing portal
// leaves the defaults and never blocks.
class AppearancePortal : public QObject
{
    Q_OBJECT

public:
    explicit AppearancePortal(QDBusConnection bus, QObject *parent = nullptr);

    bool prefersDark() const { return m_prefersDark; }
    bool animationsEnabled() const { return m_animationsEnabled; }

    // Whether a portal value of "color-scheme" (possibly wrapped in variants) means dark.
    static bool colorSchemeIsDark(const QVariant &value);
    // The portal value of "enable-animations"; true unless it is a false boolean.
    static bool animationsFrom(const QVariant &value);

Q_SIGNALS:
    void prefersDarkChanged();
    void animationsEnabledChanged();

private Q_SLOTS:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void read(const QString &nameSpace, const QString &key);
    void apply(const QString &nameSpace, const QString &key, const QVariant &value);

    QDBusConnection m_bus;
    bool m_prefersDark = false;
    bool m_animationsEnabled = true;
};

} // namespace tanviro
