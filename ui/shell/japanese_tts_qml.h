#pragma once

#include "speech/japanese_tts.h"

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The process's one speech engine, reached from QML as the singleton
// `JapaneseTTS` (what it speaks and where it is, for karaoke text). Screens
// speak through the card speaker, which drives the same engine. main() (or a
// test) hands the engine over before the first engine loads.
struct JapaneseTTSForeign
{
    Q_GADGET
    QML_FOREIGN(tanviro::JapaneseTTS)
    QML_NAMED_ELEMENT(JapaneseTTS)
    QML_SINGLETON

public:
    static void setInstance(JapaneseTTS *tts);
    // The handed-over engine (none before).
    static JapaneseTTS *instance();
    static JapaneseTTS *create(QQmlEngine *engine, QJSEngine *scriptEngine);
};

} // namespace tanviro
