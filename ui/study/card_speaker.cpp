/*
 * Passes speech requests through to the engine and guards its single end handler with tickets, so
 * a late clear from one owner cannot remove the handler a later owner installed.
 */
#include "study/card_speaker.h"

#include "speech/japanese_tts.h"

namespace tanviro {

void TtsCardSpeaker::speak(const QString &text, float rate)
{
    m_tts.speak(text, rate);
}

void TtsCardSpeaker::speakSequence(const QStringList &texts, float rate, bool notify)
{
    m_tts.speakSequence(texts, rate, notify);
}

void TtsCardSpeaker::stop()
{
    m_tts.stop();
}

bool TtsCardSpeaker::isSpeaking() const
{
    return m_tts.isSpeaking();
}

quint64 CardSpeaker::setOnSequenceEnd(std::function<void()> callback)
{
    // Tested before the move below empties the callback. After installs 1 and 2, clearing 1 does
    // nothing; clearing 2 resets this to 0, and the next install gets 3.
    m_installed = callback ? ++m_lastTicket : 0;
    installOnSequenceEnd(std::move(callback));
    return m_installed;
}

void CardSpeaker::clearOnSequenceEnd(quint64 ticket)
{
    if (ticket != 0 && ticket == m_installed)
        setOnSequenceEnd(nullptr);
}

void TtsCardSpeaker::installOnSequenceEnd(std::function<void()> callback)
{
    m_tts.onSequenceEnd = std::move(callback);
}

} // namespace tanviro
