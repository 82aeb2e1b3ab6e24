/*
 * Builds karuta cards from searched words or lesson cards, deals the table and scores a grab. Both
 * builders bring texts to canonical form, which the comparison in removeGrabbed() relies on. The
 * pool belongs to the caller and is changed in place by dealing and by removal, so its order
 * carries over from round to round.
 */
#include "games/karuta_rules.h"

#include "games/game_random.h"
#include "text/search_text.h"

namespace tanviro::games {

namespace {

QString shownMeaning(const QString &meaning)
{
    return meaning.isEmpty() ? QStringLiteral("?") : canonicalText(meaning);
}

std::optional<QString> canonicalPath(const std::optional<QString> &path)
{
    return path ? std::optional(canonicalText(*path)) : std::nullopt;
}

} // namespace

int karutaPoints(int streakBefore)
{
    return 10 + 2 * streakBefore;
}

QList<Tatami> wordTatami(const std::vector<VocabDTO> &words, const QString &glossLang)
{
    QList<Tatami> cards;
    cards.reserve(static_cast<qsizetype>(words.size()));
    for (const VocabDTO &word : words) {
        std::optional<QString> image;
        // A missing list and an empty one both leave the card without an image.
        if (word.imageUrls && !word.imageUrls->isEmpty())
            image = word.imageUrls->constFirst();
        cards.append(Tatami{QStringLiteral("v") + QString::number(word.id), canonicalText(word.expression),
                            canonicalText(word.reading), shownMeaning(word.displayMeaning(glossLang)),
                            canonicalPath(image)});
    }
    return cards;
}

QList<Tatami> lessonTatami(const QList<Card> &deck)
{
    QList<Tatami> cards;
    for (const Card &card : deck) {
        if (card.kind != CardKind::vocab)
            continue;
        cards.append(Tatami{canonicalText(card.itemKey), canonicalText(card.expression),
                            canonicalText(card.reading), shownMeaning(card.meaning),
                            canonicalPath(card.imagePath)});
    }
    return cards;
}

QList<Tatami> dealTable(QList<Tatami> &pool, QRandomGenerator &random)
{
    if (pool.size() < karutaDeckSize)
        shuffleList(pool, random);
    // The table is a copy and the pool keeps its cards, so after a miss a large pool deals the
    // same six again.
    return pool.mid(0, karutaDeckSize);
}

void removeGrabbed(QList<Tatami> &pool, const Tatami &target)
{
    // Equal repeats go together, so one grab can shrink the pool by more than one card.
    pool.removeAll(target);
}

} // namespace tanviro::games
