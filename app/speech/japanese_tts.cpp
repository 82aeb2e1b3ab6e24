/*
 * Speaks Japanese text piece by piece and reports which characters are being spoken. enqueue cuts
 * the text into chunks, pump starts one, and playChunk plays its neural audio or falls back to the
 * local voice. Either way finishItem closes the chunk and, after a pause, pump takes the next.
 * Work that resumes late is recognised by counters and tags: m_generation for a whole playback,
 * m_activeTag for a local utterance and m_karaokeTimer for the highlighting loop.
 */
#include "japanese_tts.h"

#include "pronunciation/graphemes.h"
#include "speech_chunker.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

namespace tanviro {
namespace {

// Small kana take no time of their own in the karaoke timing (the small
// っ/ッ do).
const QSet<QString> &silentSmallKana()
{
    static const QSet<QString> set = [] {
        QSet<QString> s;
        for (const char32_t c :
             QStringLiteral("ぁぃぅぇぉゃゅょゎゕゖゟァィゥェォャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ")
                 .toUcs4())
            s.insert(QString::fromUcs4(&c, 1));
        return s;
    }();
    return set;
}

// Characters that count as a short pause.
const QSet<QString> &pausePunctuation()
{
    static const QSet<QString> set = [] {
        QSet<QString> s;
        for (const char32_t c :
             QStringLiteral("。、，,!！?？;；:：・…—-〜~「」『』()（）[]【】<>《》\"'").toUcs4())
            s.insert(QString::fromUcs4(&c, 1));
        return s;
    }();
    return set;
}

// Gives a character's share of the speaking time. For きょう。 the weights are 1 + 0 + 1 + 0.4 = 2.4.
double karaokeWeight(const QString &character)
{
    if (silentSmallKana().contains(character))
        return 0;
    if (!character.isEmpty() && character[0].isSpace())
        return 0.4;
    if (pausePunctuation().contains(character))
        return 0.4;
    return 1.0;
}

} // namespace

void JapaneseTTS::PlayerDeleter::operator()(AudioPlayer *player) const
{
    // A player may be dropped from inside its own report.
    if (player) {
        // Disconnecting first keeps a player that is waiting for deletion from reporting again.
        // deleteLater leaves the object alive until control is back in the event loop.
        player->disconnect();
        player->deleteLater();
    }
}

JapaneseTTS::JapaneseTTS(NeuralVoice &service, LocalVoice &voice, AudioOutput &audio, Clock &clock,
                         QObject *parent)
    : QObject(parent), m_service(service), m_voice(voice), m_audio(audio), m_clock(clock)
{
    // Finished and cancelled both end the chunk. Clearing the tag before finishItem means that a
    // second report for the same utterance does nothing.
    const auto ended = [this](quint64 id) {
        if (m_activeTag && *m_activeTag == id) {
            m_activeTag.reset();
            finishItem(m_itemNotify);
        }
    };
    connect(&m_voice, &LocalVoice::finished, this, ended);
    connect(&m_voice, &LocalVoice::cancelled, this, ended);
    connect(&m_voice, &LocalVoice::willSpeakRange, this,
            [this](quint64 id, qsizetype location, qsizetype length) {
                // The voice counts from the start of the chunk, listeners from the start of the
                // whole text: position 3 in a chunk that begins at 40 becomes 43.
                if (m_activeTag && *m_activeTag == id && m_activeItem)
                    setSpokenRange(SpokenRange{location + m_activeItem->chunkOffset, length});
            });
}

JapaneseTTS::~JapaneseTTS()
{
    if (m_player)
        m_player->stop();
}

void JapaneseTTS::speak(const QString &text, float rate)
{
    resetPlayback();
    enqueue({text}, rate, false);
}

void JapaneseTTS::speakSequence(const QStringList &texts, float rate, bool notify)
{
    resetPlayback();
    QStringList spoken;
    for (const QString &text : texts) {
        if (!text.isEmpty())
            spoken.append(text);
    }
    // With nothing to say the sequence counts as finished at once, so a waiting caller still gets
    // its callback.
    if (spoken.isEmpty()) {
        if (notify && onSequenceEnd)
            onSequenceEnd();
        return;
    }
    enqueue(spoken, rate, notify);
}

void JapaneseTTS::stop()
{
    resetPlayback();
}

void JapaneseTTS::resetPlayback()
{
    // Raising the generation makes a coroutine that is still waiting for audio or for the pause
    // return without effect when it resumes.
    ++m_generation;
    m_pending = 0;
    m_queue.clear();
    m_pumping = false;
    m_activeTag.reset();
    ++m_karaokeTimer;
    m_activeItem.reset();
    setSpeakingText(std::nullopt);
    setSpokenRange(std::nullopt);
    dropPlayer();
    // The active tag is already cleared, so a cancelled report caused by this stop matches no
    // utterance and cannot move the queue on.
    m_voice.stop();
}

void JapaneseTTS::enqueue(const QStringList &texts, float rate, bool notify)
{
    for (const QString &text : texts) {
        for (const TextPiece &piece : speechChunks(text, chunkLimit))
            m_queue.append({piece.text, text, piece.offset, rate, notify});
    }
    // The queue was emptied by the reset before, so its size is this sequence alone. It counts
    // chunks, not texts: two texts cut into 3 and 1 chunks give 4.
    if (notify)
        m_pending = m_queue.size();
    // Later chunks are requested now, before the first one starts.
    for (const SpeechChunk &chunk : std::as_const(m_queue))
        m_service.prefetch(chunk.text, chunk.rate);
    pump();
}

void JapaneseTTS::pump()
{
    // m_pumping stays true until finishItem or a reset, which keeps it to one chunk at a time.
    if (m_pumping || m_queue.isEmpty())
        return;
    SpeechChunk chunk = m_queue.takeFirst();
    m_pumping = true;
    m_activeItem = chunk;
    setSpeakingText(chunk.itemText);
    setSpokenRange(std::nullopt);
    playChunk(std::move(chunk), m_generation);
}

QCoro::Task<void> JapaneseTTS::playChunk(SpeechChunk chunk, qint64 generation)
{
    QPointer<JapaneseTTS> self(this);
    auto fetching = m_service.neuralAudio(chunk.text, chunk.rate);
    const std::optional<QByteArray> audio = co_await fetching;
    // The object may have been destroyed during the wait, so the guarded pointer is tested before
    // any member is read.
    if (!self || m_generation != generation)
        co_return;
    if (audio) {
        std::unique_ptr<AudioPlayer> created = m_audio.createPlayer(*audio);
        if (created) {
            // Ownership moves to m_player, whose deleter delays the deletion.
            m_player.reset(created.release());
            m_itemNotify = chunk.notify;
            AudioPlayer *player = m_player.get();
            const auto ended = [this, player] {
                // Once the player is dropped, m_player no longer matches, so a second report from
                // it cannot finish another chunk.
                if (m_player.get() == player) {
                    dropPlayer();
                    finishItem(m_itemNotify);
                }
            };
            connect(player, &AudioPlayer::finishedPlaying, this, ended);
            connect(player, &AudioPlayer::decodeError, this, ended);
            // The signals are connected before this point so that an early report is not missed.
            // If either call returns false, the same chunk goes to the local voice.
            if (player->prepare() && player->play()) {
                startKaraoke();
                co_return;
            }
            dropPlayer();
        }
    }
    speakLocally(chunk);
}

void JapaneseTTS::speakLocally(const SpeechChunk &chunk)
{
    const quint64 id = ++m_nextUtterance;
    // The tag is set before speak, so a report that arrives during the call already matches.
    m_activeTag = id;
    m_itemNotify = chunk.notify;
    m_voice.speak(id, chunk.text, chunk.rate);
}

void JapaneseTTS::finishItem(bool notify)
{
    m_pumping = false;
    // Ends the highlighting loop, which would otherwise set a range again after it is cleared
    // here.
    ++m_karaokeTimer;
    setSpokenRange(std::nullopt);
    // The speaking text is cleared only after the last chunk, so it stays up during the pauses
    // between chunks.
    if (m_queue.isEmpty()) {
        m_activeItem.reset();
        setSpeakingText(std::nullopt);
    }
    if (notify && m_pending > 0) {
        --m_pending;
        if (m_pending == 0 && onSequenceEnd)
            onSequenceEnd();
    }
    if (!m_queue.isEmpty())
        pumpAfterPause(m_generation);
}

QCoro::Task<void> JapaneseTTS::pumpAfterPause(qint64 generation)
{
    QPointer<JapaneseTTS> self(this);
    auto pause = m_clock.sleep(pauseBetweenChunks, this);
    co_await pause;
    if (self && m_generation == generation)
        pump();
}

void JapaneseTTS::startKaraoke()
{
    const quint64 timer = ++m_karaokeTimer;
    if (!m_activeItem || !m_player)
        return;
    QList<KaraokeEntry> entries;
    qsizetype offset = 0;
    double total = 0;
    for (const QString &character : graphemes(m_activeItem->text)) {
        const double weight = karaokeWeight(character);
        entries.append({offset, character.size(), weight});
        offset += character.size();
        total += weight;
    }
    // The total is raised to at least 1, even for a chunk made up of small kana alone.
    karaokeLoop(timer, m_player.get(), std::move(entries), std::max(total, 1.0), m_activeItem->chunkOffset);
}

QCoro::Task<void> JapaneseTTS::karaokeLoop(quint64 timer, AudioPlayer *player, QList<KaraokeEntry> entries,
                                           double total, qint64 chunkOffset)
{
    QPointer<JapaneseTTS> self(this);
    for (;;) {
        auto tick = m_clock.sleep(karaokeTick, this);
        co_await tick;
        // The timer stops with its chunk, a reset or the next timer; the
        // player is alive while it runs.
        if (!self || m_karaokeTimer != timer)
            co_return;
        const double d = player->duration();
        // While the player is not playing or its length is unknown, the loop keeps ticking and
        // leaves the last range in place.
        if (!player->isPlaying() || d <= 0 || entries.isEmpty())
            continue;
        const double c = player->currentTime();
        // Allows for silence at both ends. With 2 s of audio, lead is 0.12 and span 1.76; at 1 s,
        // t is 0.88 and the fraction about 0.5. Five characters of weight 1 then give a progress
        // of 2.5, which picks the third. The lower limit of 0.1 keeps span above zero for very
        // short audio.
        const double lead = std::min(0.1 * d, 0.12);
        const double span = std::max(0.1, d - lead - 0.12);
        const double t = c - lead;
        const double fraction = t <= 0 ? 0 : std::min(span, t) / span;
        const double progress = total * fraction;
        // The last character is the fallback in case rounding leaves the running sum just below
        // progress.
        const KaraokeEntry *chosen = &entries.constLast();
        double running = 0;
        for (const KaraokeEntry &entry : std::as_const(entries)) {
            running += entry.weight;
            if (running >= progress) {
                chosen = &entry;
                break;
            }
        }
        setSpokenRange(SpokenRange{chunkOffset + chosen->offset, chosen->length});
    }
}

void JapaneseTTS::dropPlayer()
{
    if (m_player) {
        m_player->stop();
        m_player.reset();
    }
}

void JapaneseTTS::setSpeakingText(std::optional<QString> text)
{
    if (m_speakingText == text)
        return;
    m_speakingText = std::move(text);
    Q_EMIT speakingTextChanged();
}

void JapaneseTTS::setSpokenRange(std::optional<SpokenRange> range)
{
    // Ticks that stay on the same character emit no signal.
    if (m_spokenRange == range)
        return;
    m_spokenRange = range;
    Q_EMIT spokenRangeChanged();
}

} // namespace tanviro
