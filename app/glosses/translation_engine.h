#pragma once

#include <QCoro/QCoroTask>

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tanviro {

// What an on-device translation facility says about a language pair.
enum class LanguageAvailability { installed, supported, unsupported };

// One text to translate; the identifier lets an engine match its replies,
// though the translator relies on reply order alone.
struct TranslationRequest
{
    QString sourceText;
    QString clientIdentifier;
};

// A translation session for one source and target language.
class TranslationSession
{
public:
    virtual ~TranslationSession() = default;

    // Readies the session (a model download, say); false when it cannot translate.
    virtual QCoro::Task<bool> prepare() = 0;

    // One translated text per request, in request order; none when the batch
    // fails as a whole.
    virtual QCoro::Task<std::optional<QStringList>> translate(std::vector<TranslationRequest> requests) = 0;
};

// The on-device translation facility behind the machine-gloss translator.
// Language codes are platform identifiers such as "en", "vi", "zh-Hans".
class TranslationEngine
{
public:
    virtual ~TranslationEngine() = default;

    virtual QCoro::Task<LanguageAvailability> availability(QString source, QString target) = 0;
    virtual std::unique_ptr<TranslationSession> makeSession(QString source, QString target) = 0;
};

// The engine on systems without an on-device translator: every pair is
// unsupported and a session never prepares, so nothing is ever translated.
class NoTranslationEngine final : public TranslationEngine
{
public:
    QCoro::Task<LanguageAvailability> availability(QString source, QString target) override;
    std::unique_ptr<TranslationSession> makeSession(QString source, QString target) override;
};

} // namespace tanviro
