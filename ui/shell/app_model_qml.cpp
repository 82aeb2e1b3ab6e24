#include "shell/app_model_qml.h"

#include <QPointer>

namespace tanviro {

namespace {
QPointer<AppModel> g_model;
} // namespace

void AppModelForeign::setInstance(AppModel *model)
{
    g_model = model;
}

AppModel *AppModelForeign::instance()
{
    return g_model;
}

AppModel *AppModelForeign::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT_X(g_model, "AppModel", "the model is created before QML uses it");
    // The model outlives every engine; no engine may delete it.
    QJSEngine::setObjectOwnership(g_model, QJSEngine::CppOwnership);
    return g_model;
}

} // namespace tanviro
