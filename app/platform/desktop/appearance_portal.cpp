/*
 * Follows two desktop settings over D-Bus, dark colour scheme and animations, and signals when
 * either changes. The constructor subscribes to changes and then asks for the current values
 * without blocking. Answers and later change signals both end in apply(), which decodes the value,
 * stores it and emits only if it differs from the stored one.
 */
#include "platform/desktop/appearance_portal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace tanviro {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kGnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kAnimations = QStringLiteral("enable-animations");

// Gives back a value that is not wrapped unchanged, and stops after four layers, so the loop is
// bounded whatever arrives.
QVariant unwrap(QVariant value)
{
    // Read answers "v" holding a "v"; take off every layer.
    for (int depth = 0; depth < 4 && value.canConvert<QDBusVariant>() &&
                        value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

AppearancePortal::AppearancePortal(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus))
{
    // Without a bus the defaults stand: light, with animations on.
    if (!m_bus.isConnected())
        return;
    // The bus library refuses, without a word, a slot whose argument type has
    // no id yet, and nothing else may have used this one by now.
    qRegisterMetaType<QDBusVariant>();
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // Read after subscribing, so that a change made in between is not lost.
    read(kAppearance, kColorScheme);
    read(kGnomeInterface, kAnimations);
}

bool AppearancePortal::colorSchemeIsDark(const QVariant &value)
{
    const QVariant inner = unwrap(value);
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    // A value that does not convert to a number counts as light, like 0 and 2.
    return ok && scheme == 1;
}

bool AppearancePortal::animationsFrom(const QVariant &value)
{
    const QVariant inner = unwrap(value);
    // The type is checked first because toBool() turns an invalid value into false, which would
    // switch animations off when the setting is absent.
    if (inner.metaType() != QMetaType::fromType<bool>())
        return true;
    return inner.toBool();
}

// Changes of other settings arrive here too; apply() ignores them.
void AppearancePortal::onSettingChanged(const QString &nameSpace, const QString &key,
                                        const QDBusVariant &value)
{
    apply(nameSpace, key, value.variant());
}

void AppearancePortal::read(const QString &nameSpace, const QString &key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << nameSpace << key;
    // The call gives up after 2000 ms. As a child of this object, the watcher goes away with it if
    // no answer has come.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, nameSpace, key](QDBusPendingCallWatcher *w) {
                // Deferred, because the watcher is still emitting its signal here.
                w->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *w;
                if (reply.isError())
                    return; // no portal, or no such setting: the defaults stand
                // This takes off one variant layer; the decoders remove any that remain.
                apply(nameSpace, key, reply.value().variant());
            });
}

void AppearancePortal::apply(const QString &nameSpace, const QString &key, const QVariant &value)
{
    if (nameSpace == kAppearance && key == kColorScheme) {
        const bool dark = colorSchemeIsDark(value);
        if (dark != m_prefersDark) {
            // Stored before the signal, so that slots read the new value.
            m_prefersDark = dark;
            Q_EMIT prefersDarkChanged();
        }
    } else if (nameSpace == kGnomeInterface && key == kAnimations) {
        const bool enabled = animationsFrom(value);
        if (enabled != m_animationsEnabled) {
            m_animationsEnabled = enabled;
            Q_EMIT animationsEnabledChanged();
        }
    }
}

} // namespace tanviro
