/*
 * Keeps callers working where nothing can translate: makeSession still returns a real object,
 * never null, whose prepare() gives false and whose translate() fails the batch as a whole, even
 * an empty one.
 */
#include "glosses/translation_engine.h"

namespace tanviro {

namespace {

class NoTranslationSession final : public TranslationSession
{
public:
    QCoro::Task<bool> prepare() override { co_return false; }

    QCoro::Task<std::optional<QStringList>> translate(std::vector<TranslationRequest>) override
    {
        co_return std::nullopt;
    }
};

} // namespace

QCoro::Task<LanguageAvailability> NoTranslationEngine::availability(QString, QString)
{
    co_return LanguageAvailability::unsupported;
}

std::unique_ptr<TranslationSession> NoTranslationEngine::makeSession(QString, QString)
{
    return std::make_unique<NoTranslationSession>();
}

} // namespace tanviro
