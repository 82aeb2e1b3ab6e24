/*
 * Turns text into a WAV with timed word marks, then plays it and signals each mark. speak() starts
 * the synthesis on the global thread pool; a future watcher brings the result back to the voice's
 * thread, where play() creates the player and sets one timer per mark. An utterance finishes in
 * end(), whichever way it got there. m_current holds the id of the running utterance, so timers,
 * players and results that come late are recognised by their id and ignored.
 */
#include "espeak_voice.h"

#include "kana_reading.h"
#include "speech/wav_audio.h"

#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <espeak-ng/speak_lib.h>
#include <mutex>
#include <vector>

namespace tanviro {
namespace {

constexpr int wordsPerMinute = 175;

// espeak-ng keeps global state: one synthesis at a time, whichever thread.
std::mutex espeakLock;

struct Collected
{
    std::vector<short> samples;
    std::vector<std::pair<int, int>> words; // (character position from 1, milliseconds)
};
Collected *collecting = nullptr; // guarded by espeakLock

// espeak-ng calls this during synthesis, while synthesizeJapanese() holds the lock. The samples
// are copied because the buffer belongs to espeak-ng; returning 0 continues the synthesis and 1
// aborts it.
int collect(short *wav, int count, espeak_EVENT *events)
{
    if (!collecting)
        return 1;
    if (wav && count > 0)
        collecting->samples.insert(collecting->samples.end(), wav, wav + count);
    for (espeak_EVENT *e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type == espeakEVENT_WORD)
            collecting->words.emplace_back(e->text_position, e->audio_position);
    }
    return 0;
}

// The sample rate of the Japanese voice; 0 when espeak-ng cannot start.
int startEspeak()
{
    // The static initialiser runs once, so a failed start is remembered as 0 and not tried again.
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0 || espeak_SetVoiceByName("ja") != EE_OK)
            return 0;
        espeak_SetSynthCallback(collect);
        return r;
    }();
    return rate;
}

} // namespace

SpokenAudio synthesizeJapanese(const QString &text, float rate)
{
    // The kana to speak, one word per token, and where each token starts in it.
    const QList<KanaToken> tokens = readKana(text);
    QString kana;
    std::vector<qsizetype> starts; // in characters (code points), as espeak-ng counts
    qsizetype characters = 0;
    // The tokens ガッコー, エ, イキ give "ガッコー エ イキ" with starts 0, 5 and 7, each joining space counting
    // as one character.
    for (const KanaToken &token : tokens) {
        if (!kana.isEmpty()) {
            kana += QLatin1Char(' ');
            ++characters;
        }
        starts.push_back(characters);
        kana += token.kana;
        characters += token.kana.toUcs4().size();
    }

    SpokenAudio out;
    Collected collected;
    int sampleRate = 0;
    {
        std::lock_guard guard(espeakLock);
        sampleRate = startEspeak();
        if (sampleRate <= 0)
            return out;
        // A rate of 1.5 gives 262 words per minute; extreme rates are held within 80 to 450.
        espeak_SetParameter(espeakRATE, std::clamp(int(rate * wordsPerMinute), 80, 450), 0);
        const QByteArray utf8 = kana.toUtf8();
        collecting = &collected;
        espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                     nullptr, nullptr);
        espeak_Synchronize();
        // Cleared while the lock is still held, because it points at a local of this call.
        collecting = nullptr;
    }

    WavAudio audio;
    audio.channels = 1;
    audio.sampleRate = sampleRate;
    audio.bitsPerSample = 16;
    audio.pcm = QByteArray(reinterpret_cast<const char *>(collected.samples.data()),
                           qsizetype(collected.samples.size() * sizeof(short)));
    out.wav = writeWav(audio);

    qsizetype lastToken = -1;
    for (const auto &[position, ms] : collected.words) {
        const qsizetype at = position - 1;
        // The word belongs to the last token that starts at or before it. With starts 0, 5 and 7,
        // event position 6 gives at 5; next then points at 7, and the index is 1.
        const auto next = std::upper_bound(starts.begin(), starts.end(), at);
        if (next == starts.begin())
            continue;
        const qsizetype index = qsizetype(next - starts.begin()) - 1;
        // Further word events inside the same token are dropped, so the token keeps one mark, at
        // its first event's time.
        if (index == lastToken)
            continue;
        lastToken = index;
        out.marks.append({ms, tokens[index].location, tokens[index].length});
    }
    return out;
}

EspeakVoice::EspeakVoice(AudioOutput &audio, QObject *parent) : LocalVoice(parent), m_audio(audio) {}

EspeakVoice::~EspeakVoice()
{
    if (m_player)
        m_player->stop();
}

void EspeakVoice::speak(quint64 id, const QString &text, float rate)
{
    // The running utterance is ended before m_current takes the new id, since end() ignores an id
    // that is not current.
    if (m_current)
        end(*m_current, true);
    m_current = id;
    if (text.trimmed().isEmpty()) {
        // An empty utterance ends from the event loop, after speak() has returned.
        QTimer::singleShot(0, this, [this, id] { end(id, false); });
        return;
    }
    auto promise = std::make_shared<QPromise<SpokenAudio>>();
    promise->start();
    m_synthesis = std::make_unique<QFutureWatcher<SpokenAudio>>();
    QFutureWatcher<SpokenAudio> *watcher = m_synthesis.get();
    connect(watcher, &QFutureWatcherBase::finished, this, [this, id, watcher] {
        if (watcher->future().resultCount() > 0)
            play(id, watcher->result());
        else
            end(id, false);
    });
    watcher->setFuture(promise->future());
    // The task holds only the promise and copies of its inputs, so it can run on after the voice
    // has dropped its watcher or is gone.
    QThreadPool::globalInstance()->start([promise, text, rate] {
        promise->addResult(synthesizeJapanese(text, rate));
        promise->finish();
    });
}

void EspeakVoice::stop()
{
    if (m_current)
        end(*m_current, true);
}

void EspeakVoice::play(quint64 id, const SpokenAudio &audio)
{
    if (m_current != id)
        return;
    std::unique_ptr<AudioPlayer> player = m_audio.createPlayer(audio.wav);
    if (!player || !player->prepare()) {
        end(id, false);
        return;
    }
    connect(player.get(), &AudioPlayer::finishedPlaying, this, [this, id] { end(id, false); });
    connect(player.get(), &AudioPlayer::decodeError, this, [this, id] { end(id, false); });
    // Stored before play(), so that end() finds the player even if it reports an end during that
    // call.
    m_player = std::move(player);
    if (!m_player->play()) {
        end(id, false);
        return;
    }
    for (const SpokenAudio::Mark &mark : audio.marks) {
        // These timers are not stopped when the utterance ends; the id test silences those still
        // pending.
        QTimer::singleShot(mark.milliseconds, this, [this, id, mark] {
            if (m_current == id)
                Q_EMIT willSpeakRange(id, mark.location, mark.length);
        });
    }
}

void EspeakVoice::end(quint64 id, bool cancelled)
{
    if (m_current != id)
        return;
    // The state is cleared before the signal goes out, so a slot that calls speak() finds no
    // utterance running.
    m_current.reset();
    m_synthesis.reset();
    if (m_player) {
        // Disconnected first so that stop() cannot report back here, and deleted later because
        // end() may be running inside one of the player's own signals.
        m_player->disconnect(this);
        m_player->stop();
        m_player.release()->deleteLater();
    }
    if (cancelled)
        Q_EMIT this->cancelled(id);
    else
        Q_EMIT finished(id);
}

} // namespace tanviro
