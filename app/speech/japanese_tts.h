#pragma once

#include "neural_voice.h"
#include "platform/audio/audio_output.h"
#include "platform/time/clock.h"
#include "platform/voice/local_voice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace tanviro {

// One piece of a text queued for speaking.
struct SpeechChunk
{
    QString text;           // what to speak
    QString itemText;       // the whole text it was cut from
    qint64 chunkOffset = 0; // UTF-16 offset of `text` in `itemText`
    float rate = 1;
    bool notify = false; // part of a sequence whose end is reported
};

// A UTF-16 range of the text being spoken.
struct SpokenRange
{
    qsizetype location = 0;
    qsizetype length = 0;

    friend bool operator==(const SpokenRange &, const SpokenRange &) = default;
};

// The application's one speech engine: speaks a text or a sequence of texts,
// cut into chunks of at most 280 characters, each with the service's voice
// when it has audio for it and with the local voice otherwise, and publishes
// the text being spoken and the character sounding now (for karaoke text).
// A new request always stops what plays. GUI thread only; the application
// makes one and hands it to every screen.
class JapaneseTTS : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString speakingText READ speakingTextOrEmpty NOTIFY speakingTextChanged)
    Q_PROPERTY(bool isSpeaking READ isSpeaking NOTIFY speakingTextChanged)
    Q_PROPERTY(qsizetype spokenLocation READ spokenLocation NOTIFY spokenRangeChanged)
    Q_PROPERTY(qsizetype spokenLength READ spokenLength NOTIFY spokenRangeChanged)

public:
    JapaneseTTS(NeuralVoice &service, LocalVoice &voice, AudioOutput &audio, Clock &clock,
                QObject *parent = nullptr);
    ~JapaneseTTS() override;

    // Stops what plays and speaks one text (not tested for emptiness).
    void speak(const QString &text, float rate);
    // Stops what plays and speaks the non-empty texts one after another; with
    // `notify`, onSequenceEnd runs once the last chunk has ended (at once when
    // nothing is left to speak).
    void speakSequence(const QStringList &texts, float rate, bool notify);
    // Stops what plays; an interrupted sequence never reports its end.
    void stop();

    std::optional<QString> speakingText() const { return m_speakingText; }
    std::optional<SpokenRange> spokenRange() const { return m_spokenRange; }
    bool isSpeaking() const { return m_speakingText.has_value(); }
    QString speakingTextOrEmpty() const { return m_speakingText.value_or(QString()); }
    qsizetype spokenLocation() const { return m_spokenRange ? m_spokenRange->location : -1; }
    qsizetype spokenLength() const { return m_spokenRange ? m_spokenRange->length : 0; }

    // Run when a notified sequence has been spoken to its end. Never cleared here.
    std::function<void()> onSequenceEnd;

    // Chunks of a notified sequence not yet finished.
    qint64 pending() const { return m_pending; }

    static constexpr int chunkLimit = 280;
    static constexpr std::chrono::milliseconds pauseBetweenChunks{350};
    static constexpr std::chrono::milliseconds karaokeTick{80};

Q_SIGNALS:
    void speakingTextChanged();
    void spokenRangeChanged();

private:
    struct KaraokeEntry
    {
        qsizetype offset = 0;
        qsizetype length = 0;
        double weight = 1;
    };
    struct PlayerDeleter
    {
        void operator()(AudioPlayer *player) const;
    };

    void resetPlayback();
    void enqueue(const QStringList &texts, float rate, bool notify);
    void pump();
    QCoro::Task<void> playChunk(SpeechChunk chunk, qint64 generation);
    void speakLocally(const SpeechChunk &chunk);
    void finishItem(bool notify);
    QCoro::Task<void> pumpAfterPause(qint64 generation);
    void startKaraoke();
    QCoro::Task<void> karaokeLoop(quint64 timer, AudioPlayer *player, QList<KaraokeEntry> entries,
                                  double total, qint64 chunkOffset);
    void dropPlayer();
    void setSpeakingText(std::optional<QString> text);
    void setSpokenRange(std::optional<SpokenRange> range);

    NeuralVoice &m_service;
    LocalVoice &m_voice;
    AudioOutput &m_audio;
    Clock &m_clock;

    std::unique_ptr<AudioPlayer, PlayerDeleter> m_player;
    std::optional<QString> m_speakingText;
    std::optional<SpokenRange> m_spokenRange;
    qint64 m_generation = 0;
    qint64 m_pending = 0;
    QList<SpeechChunk> m_queue;
    bool m_pumping = false;
    bool m_itemNotify = false;
    std::optional<quint64> m_activeTag;
    quint64 m_nextUtterance = 0;
    std::optional<SpeechChunk> m_activeItem;
    quint64 m_karaokeTimer = 0; // changes whenever the running karaoke loop must stop
};

} // namespace tanviro
