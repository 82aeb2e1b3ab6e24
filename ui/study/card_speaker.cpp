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

void TtsCardSpeaker::setOnSequenceEnd(std::function<void()> callback)
{
    m_tts.onSequenceEnd = std::move(callback);
}

} // namespace tanviro
