#pragma once

#include "state/app_model.h"

#include "state/theme_pref.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppearancePortal;

// Dark or light for a window: the learner's theme preference forces light or
// dark; "system" follows the desktop portal.
bool prefersDarkAppearance(ThemePref pref, bool portalPrefersDark);

// The window's appearance: `dark` from the model's theme preference and the
// desktop portal, `reduceMotion` from the desktop's animation setting.
class Appearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    explicit Appearance(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    bool dark() const;
    bool reduceMotion() const;

    // The process's portal reader on the session bus (made on first use).
    static AppearancePortal &portal();

Q_SIGNALS:
    void modelChanged();
    void darkChanged();
    void reduceMotionChanged();

private:
    QPointer<AppModel> m_model;
};

} // namespace tanviro
