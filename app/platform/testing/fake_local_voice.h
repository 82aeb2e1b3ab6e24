/*
 * Replaces speech with a record of what was asked for. At most one utterance is current; speaking
 * over it or stopping cancels it, and the test finishes it or reports its ranges through the same
 * signals.
 */
#pragma once

#include "platform/voice/local_voice.h"

#include <QList>
#include <optional>

namespace tanviro::testing {

// A local voice that only records: the test ends utterances and reports ranges.
class FakeLocalVoice final : public LocalVoice
{
public:
    struct Utterance
    {
        quint64 id = 0;
        QString text;
        float rate = 1;
    };

    void speak(quint64 id, const QString &text, float rate) override
    {
        // The old utterance is cancelled before the new one is stored: speak(1) then speak(2)
        // emits cancelled(1) and leaves 2 current.
        if (m_current)
            Q_EMIT cancelled(m_current->id);
        m_current = Utterance{id, text, rate};
        spoken.append(*m_current);
    }

    void stop() override
    {
        ++stops;
        // Emptied before the signal, so a slot that speaks again keeps its new utterance.
        if (const auto current = std::exchange(m_current, std::nullopt))
            Q_EMIT cancelled(current->id);
    }

    // Ends the utterance that is sounding.
    void finishCurrent()
    {
        if (const auto current = std::exchange(m_current, std::nullopt))
            Q_EMIT finished(current->id);
    }

    void reportRange(qsizetype location, qsizetype length)
    {
        if (m_current)
            Q_EMIT willSpeakRange(m_current->id, location, length);
    }

    const std::optional<Utterance> &current() const { return m_current; }

    QList<Utterance> spoken;
    int stops = 0;

private:
    std::optional<Utterance> m_current;
};

} // namespace tanviro::testing
