// A translation engine for tests: answers from a function and records batches.
#pragma once

#include "glosses/translation_engine.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tanviro::testing {

// An engine that answers from a function and counts what it was asked.
class FakeEngine final : public TranslationEngine
{
public:
    LanguageAvailability answer = LanguageAvailability::installed;
    bool prepares = true;
    // Replies to one batch; none fails the batch.
    std::function<std::optional<QStringList>(const std::vector<TranslationRequest> &)> reply =
        [](const std::vector<TranslationRequest> &requests) {
            QStringList out;
            for (const auto &request : requests)
                out.append(QStringLiteral("T(") + request.sourceText + QLatin1Char(')'));
            return std::optional<QStringList>(out);
        };

    int sessions = 0;
    std::vector<std::vector<TranslationRequest>> batches;

    QCoro::Task<LanguageAvailability> availability(QString, QString) override { co_return answer; }

    std::unique_ptr<TranslationSession> makeSession(QString, QString) override
    {
        ++sessions;
        return std::make_unique<Session>(*this);
    }

private:
    class Session final : public TranslationSession
    {
    public:
        explicit Session(FakeEngine &engine) : m_engine(engine) {}
        QCoro::Task<bool> prepare() override { co_return m_engine.prepares; }
        QCoro::Task<std::optional<QStringList>> translate(std::vector<TranslationRequest> requests) override
        {
            m_engine.batches.push_back(requests);
            co_return m_engine.reply(requests);
        }

    private:
        FakeEngine &m_engine;
    };
};

} // namespace tanviro::testing
