/*
 * Reduces searched words or lesson cards to one common form, builds quiz rounds from them and
 * decides whether another round follows. The caller supplies the random generator, and its state
 * advances with each shuffle, so the same seed and words give the same rounds.
 */
#include "games/vocab_rush_rules.h"

#include "games/game_random.h"
#include "games/timed_game_rules.h"
#include "text/search_text.h"

#include <QSet>

namespace tanviro::games {

QList<RushWord> searchedRushWords(const std::vector<VocabDTO> &words, const QString &glossLang)
{
    QList<RushWord> found;
    found.reserve(static_cast<qsizetype>(words.size()));
    for (const VocabDTO &word : words)
        found.append({word.expression, word.reading, word.displayMeaning(glossLang)});
    return found;
}

QList<RushWord> lessonRushWords(const QList<Card> &deck)
{
    QList<RushWord> found;
    for (const Card &card : deck) {
        if (card.kind == CardKind::vocab)
            found.append({card.expression, card.reading, card.meaning});
    }
    return found;
}

QList<RushItem> buildRounds(const QList<RushWord> &words, QRandomGenerator &random)
{
    QList<RushWord> order = words;
    shuffleList(order, random);
    QSet<QString> seen; // canonical, lower-cased answers
    QList<RushItem> rounds;
    for (const RushWord &word : order) {
        const QString answer = trimSpacesAndTabs(word.meaning);
        // This key ignores case but the distractor test below does not: "Eat" and "eat" share one
        // round, yet one may be offered as a wrong option for the other.
        const QString key = answer.normalized(QString::NormalizationForm_C).toLower();
        if (answer.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        QStringList pool;
        for (const RushWord &other : words) {
            if (!sameText(trimSpacesAndTabs(other.meaning), answer))
                pool.append(other.meaning);
        }
        shuffleList(pool, random);
        // Also covers a list too short for a game: three words leave two others each, so no rounds
        // result.
        if (pool.size() < 3)
            continue;
        rounds.append({word.expression, word.reading, answer, pool.mid(0, 3)});
    }
    return rounds;
}

bool rushContinues(int lives, int index, qsizetype rounds)
{
    // The index counts from 0: with five rounds, index 4 is the last, as 4 + 1 is not below 5.
    return lives > 0 && index + 1 < rounds;
}

} // namespace tanviro::games
