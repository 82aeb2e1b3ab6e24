#pragma once

#include "glosses/translation_engine.h"

#include <QCoro/QCoroTask>

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tanviro {

// Fills gloss gaps with on-device machine translations and remembers every
// translation it made in one JSON file ("mt_glosses.json"), so a text is
// translated only once per target language.
//
// The cache maps "<target code>|<source text>" to the translation; it only
// grows, and the source language is not part of the key. The file is read
// once, at the start of the first translate(), and rewritten whole
// (atomically) after each call that stored something new.
//
// Serialised by confinement: use one instance from one thread (the GUI
// thread's event loop). Calls may interleave at their awaits (the availability
// check, the session's prepare and the batch), never run at once. Nothing here
// throws or reports an error: failures show only as missing translations.
class MachineGlossTranslator
{
public:
    // `filePath`: the cache file; none means defaultFilePath(). `engine`: the
    // translation facility; none means NoTranslationEngine. Neither creates
    // the folder nor reads the file.
    explicit MachineGlossTranslator(std::optional<QString> filePath = std::nullopt,
                                    std::shared_ptr<TranslationEngine> engine = nullptr);

    // The one process-wide instance, on the default file and engine.
    static MachineGlossTranslator &shared();

    // <data folder>/tanviro/mt_glosses.json.
    static QString defaultFilePath();

    // Translations of `texts` from `source` into `target`, by source text. A
    // text without a translation is simply missing from the result.
    QCoro::Task<QHash<QString, QString>> translate(QStringList texts, QString target, QString source);

    // True unless the engine reports the pair as unsupported.
    QCoro::Task<bool> isSupported(QString target, QString source);

    const QHash<QString, QString> &cache() const { return m_cache; }
    bool loaded() const { return m_loaded; }
    const QString &filePath() const { return m_filePath; }

private:
    void loadOnce();
    void persist() const;

    QHash<QString, QString> m_cache;
    bool m_loaded = false;
    QString m_filePath;
    std::shared_ptr<TranslationEngine> m_engine;
};

} // namespace tanviro
