// What the screens read and call on the study session beyond its C++ API: the
// current card as a plain value, the grades as integers, the grade and the
// quiz pick at the clock's time, and the interval previews of a revealed card.
#include "platform/time/clock.h"
#include "stores/study_store.h"

namespace tanviro {

void StudyStore::rate(int rawRating)
{
    if (const auto rating = ratingFromRawValue(rawRating))
        rate(*rating, m_clock.now());
}

void StudyStore::pickQuizOption(int index)
{
    pickQuizOption(index, m_clock.now());
}

QVariantMap StudyStore::currentCardValue() const
{
    if (m_queue.isEmpty())
        return {};
    return cardValue(m_queue.first());
}

QVariantMap StudyStore::cardValue(const Card &card)
{
    const auto text = [](const std::optional<QString> &value) { return value.value_or(QString()); };
    return {
        {QStringLiteral("itemKey"), card.itemKey},
        {QStringLiteral("kind"), cardKindRawValue(card.kind)},
        {QStringLiteral("expression"), card.expression},
        {QStringLiteral("reading"), card.reading},
        {QStringLiteral("hanViet"), text(card.hanViet)},
        {QStringLiteral("meaning"), card.meaning},
        {QStringLiteral("exampleJa"), text(card.exampleJa)},
        {QStringLiteral("hasExample"), card.exampleJa.has_value()},
        {QStringLiteral("exampleVi"), text(card.exampleVi)},
        {QStringLiteral("level"), card.level},
        {QStringLiteral("imagePath"), text(card.imagePath)},
        {QStringLiteral("mnemonic"), text(card.mnemonic)},
        {QStringLiteral("pos"), card.pos.value_or(QStringList())},
        {QStringLiteral("reps"), card.memory.reps},
    };
}

QList<int> StudyStore::ratingValues() const
{
    QList<int> values;
    values.reserve(m_ratings.size());
    for (Rating rating : m_ratings)
        values.append(ratingRawValue(rating));
    return values;
}

void StudyStore::updatePreviews(const Phase &next)
{
    const bool revealed = next.isReviewing() && next.revealed && !m_queue.isEmpty();
    if (!revealed) {
        m_previewCard.reset();
        if (!m_previewTexts.isEmpty()) {
            m_previewTexts.clear();
            Q_EMIT intervalPreviewsChanged();
        }
        return;
    }
    // Once per reveal: an undo that brings a revealed card back counts as one.
    const Card &card = m_queue.first();
    if (m_phase == next && m_previewCard == card)
        return;
    const QMap<Rating, QString> previews = intervalPreviews(card, m_clock.now());
    QStringList texts;
    for (Rating rating : allRatings)
        texts.append(previews.value(rating));
    m_previewCard = card;
    m_previewTexts = std::move(texts);
    Q_EMIT intervalPreviewsChanged();
}

} // namespace tanviro
