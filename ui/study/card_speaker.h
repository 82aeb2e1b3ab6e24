#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tanviro {

class JapaneseTTS;

// The speech the study screen asks for: one text, or a sequence whose end can
// be reported (at once when it has nothing to say; never when it was stopped
// or replaced).
class CardSpeaker
{
public:
    virtual ~CardSpeaker() = default;
    virtual void speak(const QString &text, float rate) = 0;
    virtual void speakSequence(const QStringList &texts, float rate, bool notify) = 0;
    virtual void stop() = 0;
    virtual void setOnSequenceEnd(std::function<void()> callback) = 0;
};

// The application's speech engine as a CardSpeaker.
class TtsCardSpeaker final : public CardSpeaker
{
public:
    explicit TtsCardSpeaker(JapaneseTTS &tts) : m_tts(tts) {}
    void speak(const QString &text, float rate) override;
    void speakSequence(const QStringList &texts, float rate, bool notify) override;
    void stop() override;
    void setOnSequenceEnd(std::function<void()> callback) override;

private:
    JapaneseTTS &m_tts;
};

} // namespace tanviro
