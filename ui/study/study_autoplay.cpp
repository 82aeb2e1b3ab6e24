// The study screen's speech and auto-play: each new card is turned after a
// short wait, spoken, and passed over after the speech (or its time limit).
// A pending step is never cancelled: it checks, when it wakes, that auto-play
// is still on and, for an advance, that no newer speech has started.
#include "platform/time/clock.h"
#include "study/card_speaker.h"
#include "study/study_rules.h"
#include "study/study_screen_model.h"

namespace tanviro {

void StudyScreenModel::onPhaseChanged()
{
    const StudyStore::Phase phase = m_store.phase();
    switch (phase.kind) {
    case StudyStore::Phase::Kind::idle:
        return;
    case StudyStore::Phase::Kind::summary:
        stopAuto();
        return;
    case StudyStore::Phase::Kind::reviewing:
        if (phase.revealed) {
            speakCurrentCard();
        } else if (m_autoPlay) {
            // Dropping the task does not stop it: a QCoro coroutine runs on to its end.
            [[maybe_unused]] auto task = revealAfterWait();
        }
        return;
    }
}

QCoro::Task<void> StudyScreenModel::revealAfterWait()
{
    // The model may be destroyed during the wait, so `self` is tested before any member is
    // touched.
    QPointer<StudyScreenModel> self(this);
    auto waiting = m_clock.sleep(revealWait, this);
    co_await waiting;
    if (!self || !m_autoPlay)
        co_return;
    // Read afresh, because the learner may have turned the card or ended the session meanwhile.
    const StudyStore::Phase phase = m_store.phase();
    if (phase.isReviewing() && !phase.revealed)
        m_store.reveal();
}

// Both the end of a speech and its time limit come here with the same token. If that is 5, the
// next speech makes it 6 and whichever wakes late does nothing.
QCoro::Task<void> StudyScreenModel::skipAfter(std::chrono::milliseconds wait, quint64 token)
{
    QPointer<StudyScreenModel> self(this);
    auto waiting = m_clock.sleep(wait, this);
    co_await waiting;
    if (self && m_autoPlay && m_autoToken == token)
        m_store.skip();
}

void StudyScreenModel::speakCurrentCard()
{
    const std::optional<Card> card = m_store.current();
    if (!card)
        return;
    const QStringList texts = study::cardSpeechTexts(*card);
    if (!m_autoPlay) {
        m_speaker.setOnSequenceEnd(nullptr);
        m_speaker.speakSequence(texts, speechRate, true);
        return;
    }
    const quint64 token = ++m_autoToken;
    QPointer<StudyScreenModel> self(this);
    // Set before speaking starts, so even a sequence that ends at once finds its callback.
    m_speaker.setOnSequenceEnd([self, token] {
        if (self) {
            [[maybe_unused]] auto task = self->skipAfter(afterSpeechWait, token);
        }
    });
    m_speaker.speakSequence(texts, speechRate, true);
    // Moves on even if the end of the speech is never announced.
    [[maybe_unused]] auto limit = skipAfter(study::autoPlayLimit(texts), token);
}

void StudyScreenModel::listen()
{
    if (const std::optional<Card> card = m_store.current())
        m_speaker.speak(study::listenText(*card), speechRate);
}

void StudyScreenModel::speakText(const QString &text)
{
    if (!text.isEmpty())
        m_speaker.speak(text, speechRate);
}

void StudyScreenModel::toggleAuto()
{
    if (m_autoPlay) {
        stopAuto();
        return;
    }
    // Must precede the steps below, since speakCurrentCard reads m_autoPlay to decide whether to
    // move on afterwards.
    setAutoPlay(true);
    // Voids advances still waiting from an earlier run; stageHidden leaves the token unchanged,
    // and m_autoPlay alone could not tell the runs apart.
    ++m_autoToken;
    const StudyStore::Phase phase = m_store.phase();
    if (!phase.isReviewing())
        return;
    if (phase.revealed)
        speakCurrentCard();
    else
        m_store.reveal();
}

void StudyScreenModel::stopAuto()
{
    setAutoPlay(false);
    ++m_autoToken;
    // Cleared before stop(), so that stopping cannot count as a finished speech.
    m_speaker.setOnSequenceEnd(nullptr);
    m_speaker.stop();
}

void StudyScreenModel::stageHidden()
{
    m_speaker.setOnSequenceEnd(nullptr);
    m_speaker.stop();
    setAutoPlay(false);
}

} // namespace tanviro
