// Quiz mode of the study session: the pool of meanings, dealing the options,
// grading a pick by correctness and answer time, and giving that grade after a
// short delay to the card that was answered.
#include "platform/time/clock.h"
#include "stores/study_store.h"

#include <QSet>

#include <algorithm>

namespace tanviro {

namespace {

// Meanings are compared under Unicode canonical equivalence.
QString canonical(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

} // namespace

QStringList StudyStore::quizPool(const QList<Card> &cards)
{
    QStringList pool;
    QSet<QString> seen;
    for (const Card &card : cards) {
        if (card.meaning.isEmpty())
            continue;
        const QString key = canonical(card.meaning);
        if (!seen.contains(key)) {
            seen.insert(key);
            pool.append(card.meaning);
        }
    }
    return pool;
}

void StudyStore::dealQuiz()
{
    if (m_queue.isEmpty())
        return;
    const QString answer = m_queue.first().meaning;
    const QString answerKey = canonical(answer);
    // Three other meanings drawn at random from the pool, whose entries are
    // distinct: a few draws, whatever the size of the deck.
    QStringList options{answer};
    QList<qsizetype> drawn;
    std::uniform_int_distribution<qsizetype> pick(0, std::max<qsizetype>(m_quizPool.size() - 1, 0));
    while (options.size() < 4 && drawn.size() < m_quizPool.size()) {
        const qsizetype index = pick(m_random);
        if (drawn.contains(index))
            continue;
        drawn.append(index);
        if (canonical(m_quizPool.at(index)) != answerKey)
            options.append(m_quizPool.at(index));
    }
    std::shuffle(options.begin(), options.end(), m_random);
    setQuizOptions(std::move(options));
    setQuizPicked(std::nullopt);
    m_quizShownAt = m_clock.now();
    ++m_frontGeneration;
}

Rating StudyStore::quizGrade(bool right, double answerSeconds)
{
    if (!right)
        return Rating::again;
    if (answerSeconds < 3.5)
        return Rating::easy;
    if (answerSeconds < 9)
        return Rating::good;
    return Rating::hard;
}

void StudyStore::pickQuizOption(int index, const QDateTime &now)
{
    if (m_mode != Mode::quiz || !m_phase.isReviewing() || m_quizPicked || m_queue.isEmpty())
        return;
    if (index < 0 || index >= m_quizOptions.size())
        return;
    // Read everything the grade needs before publishing the pick: a handler of
    // the pick may change the session (reset it, even), and then the grade is
    // dropped when it falls due.
    const QString itemKey = m_queue.first().itemKey;
    const bool right = canonical(m_quizOptions.at(index)) == canonical(m_queue.first().meaning);
    const double seconds = static_cast<double>(m_quizShownAt.msecsTo(now)) / 1000.0;
    const quint64 frontGeneration = m_frontGeneration;
    [[maybe_unused]] auto pending = deliverQuizGrade(QPointer<StudyStore>(this), &m_clock,
                                                     quizGrade(right, seconds), frontGeneration, itemKey);
    setQuizPicked(index);
}

QCoro::Task<void> StudyStore::deliverQuizGrade(QPointer<StudyStore> store, Clock *clock, Rating rating,
                                               quint64 frontGeneration, QString itemKey)
{
    auto wait = clock->sleep(quizGradeDelay, store);
    co_await wait;
    if (store)
        store->applyQuizGrade(rating, frontGeneration, itemKey);
}

void StudyStore::applyQuizGrade(Rating rating, quint64 frontGeneration, const QString &itemKey)
{
    // The grade belongs to the card that was answered: when anything has
    // brought another card to the front, dealt anew or ended the session
    // meanwhile, it is dropped.
    if (frontGeneration != m_frontGeneration || m_mode != Mode::quiz || !m_phase.isReviewing())
        return;
    if (m_queue.isEmpty() || m_queue.first().itemKey != itemKey)
        return;
    rate(rating, m_clock.now());
}

} // namespace tanviro
