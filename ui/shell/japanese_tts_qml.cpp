#include "shell/japanese_tts_qml.h"

#include <QPointer>

namespace tanviro {

namespace {
QPointer<JapaneseTTS> g_tts;
} // namespace

void JapaneseTTSForeign::setInstance(JapaneseTTS *tts)
{
    g_tts = tts;
}

JapaneseTTS *JapaneseTTSForeign::instance()
{
    return g_tts;
}

JapaneseTTS *JapaneseTTSForeign::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT_X(g_tts, "JapaneseTTS", "the speech engine is handed over before QML uses it");
    // The engine outlives every QML engine; none may delete it.
    QJSEngine::setObjectOwnership(g_tts, QJSEngine::CppOwnership);
    return g_tts;
}

} // namespace tanviro
