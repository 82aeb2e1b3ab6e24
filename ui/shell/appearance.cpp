/*
 * Combines the model's theme preference with the desktop portal's settings. Both results are
 * worked out at each read and never stored; the signals only tell bindings to read again. Each
 * object listens to the one shared portal and to at most one model at a time.
 */
#include "shell/appearance.h"

#include "platform/desktop/appearance_portal.h"
#include "state/app_model.h"

#include <QCoreApplication>

namespace tanviro {

bool prefersDarkAppearance(ThemePref pref, bool portalPrefersDark)
{
    switch (pref) {
    case ThemePref::light:
        return false;
    case ThemePref::dark:
        return true;
    case ThemePref::system:
        break;
    }
    return portalPrefersDark;
}

Appearance::Appearance(QObject *parent) : QObject(parent)
{
    connect(&portal(), &AppearancePortal::prefersDarkChanged, this, &Appearance::darkChanged);
    connect(&portal(), &AppearancePortal::animationsEnabledChanged, this, &Appearance::reduceMotionChanged);
}

AppearancePortal &Appearance::portal()
{
    // The application object is the parent, so it must exist before the first call.
    static AppearancePortal *shared = new AppearancePortal(QDBusConnection::sessionBus(), qApp);
    return *shared;
}

void Appearance::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    // Without this, the old model's theme changes would still announce darkChanged here.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model)
        connect(model, &AppModel::themePrefChanged, this, &Appearance::darkChanged);
    Q_EMIT modelChanged();
    Q_EMIT darkChanged();
}

bool Appearance::dark() const
{
    // With no model, or once it is destroyed and the QPointer is null, the portal decides.
    return prefersDarkAppearance(m_model ? m_model->themePref() : ThemePref::system, portal().prefersDark());
}

bool Appearance::reduceMotion() const
{
    return !portal().animationsEnabled();
}

} // namespace tanviro
