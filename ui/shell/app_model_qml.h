#pragma once

#include "state/app_model.h"

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The process's one AppModel, reached from QML as the singleton `AppModel`.
// main() (or a test) hands the instance over before the first engine loads.
struct AppModelForeign
{
    Q_GADGET
    QML_FOREIGN(tanviro::AppModel)
    QML_NAMED_ELEMENT(AppModel)
    QML_SINGLETON

public:
    static void setInstance(AppModel *model);
    // The handed-over model (none before).
    static AppModel *instance();
    static AppModel *create(QQmlEngine *engine, QJSEngine *scriptEngine);
};

} // namespace tanviro
