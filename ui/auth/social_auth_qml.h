#pragma once

#include "platform/account/social_auth.h"

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The process's one SocialAuth, reached from QML as the singleton
// `SocialAuth`. main() (or a test) hands the instance over before the first
// engine loads; without one, QML gets an unconfigured stand-in.
struct SocialAuthForeign
{
    Q_GADGET
    QML_FOREIGN(tanviro::SocialAuth)
    QML_NAMED_ELEMENT(SocialAuth)
    QML_SINGLETON

public:
    static void setInstance(SocialAuth *auth);
    static SocialAuth *create(QQmlEngine *engine, QJSEngine *scriptEngine);
};

} // namespace tanviro
