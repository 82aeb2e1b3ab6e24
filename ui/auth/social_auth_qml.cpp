#include "auth/social_auth_qml.h"

#include <QPointer>

namespace tanviro {

namespace {
QPointer<SocialAuth> g_auth;
} // namespace

void SocialAuthForeign::setInstance(SocialAuth *auth)
{
    g_auth = auth;
}

SocialAuth *SocialAuthForeign::create(QQmlEngine *engine, QJSEngine *)
{
    if (!g_auth) {
        // No browser and no client: the Google button takes the e-mail sheet.
        GoogleSignInConfig config = GoogleSignInConfig::fromBuild();
        config.clientId.reset();
        return new SocialAuth(nullptr, config, engine);
    }
    // The instance outlives every engine; no engine may delete it.
    QJSEngine::setObjectOwnership(g_auth, QJSEngine::CppOwnership);
    return g_auth;
}

} // namespace tanviro
