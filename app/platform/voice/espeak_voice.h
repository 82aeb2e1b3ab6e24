#pragma once

#include "local_voice.h"
#include "platform/audio/audio_output.h"

#include <QFutureWatcher>
#include <QList>
#include <memory>
#include <optional>

namespace tanviro {

// One synthesised utterance: a WAV file (16-bit mono PCM) and, per word, when
// it starts and which UTF-16 range of the original text it reads.
struct SpokenAudio
{
    struct Mark
    {
        int milliseconds = 0;
        qsizetype location = 0;
        qsizetype length = 0;
    };

    QByteArray wav;
    QList<Mark> marks;
};

// Speaks Japanese offline: MeCab reads the text into kana, espeak-ng's Japanese
// voice speaks the kana at `rate` × 175 words per minute, and its word events
// map back to the words of the original text. Thread-safe (espeak-ng is used
// behind one lock); an empty result when espeak-ng cannot start.
SpokenAudio synthesizeJapanese(const QString &text, float rate);

// The local voice on Linux: synthesises on a worker thread, plays through an
// AudioOutput and reports word ranges as their time comes. An utterance that
// cannot play (no output device) ends at once.
class EspeakVoice final : public LocalVoice
{
public:
    explicit EspeakVoice(AudioOutput &audio, QObject *parent = nullptr);
    ~EspeakVoice() override;

    void speak(quint64 id, const QString &text, float rate) override;
    void stop() override;

private:
    void play(quint64 id, const SpokenAudio &audio);
    void end(quint64 id, bool cancelled);

    AudioOutput &m_audio;
    std::optional<quint64> m_current;
    std::unique_ptr<QFutureWatcher<SpokenAudio>> m_synthesis;
    std::unique_ptr<AudioPlayer> m_player;
};

} // namespace tanviro
