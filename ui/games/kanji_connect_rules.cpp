/*
 * Turns dictionary records or lesson cards into numbered pairs, cuts a board from them and judges
 * the learner's two selections. Both builders number the pairs as they append them, and those ids
 * are what the columns select and what decides a match. A tap goes through tapped(), and the
 * selection it returns can then be given to judge(). Nothing is kept between calls: the caller
 * holds the pool and the selection, and the same pool gives the same board again.
 */
#include "games/kanji_connect_rules.h"

#include "text/count_text.h"
#include "text/search_text.h"

#include <QCoreApplication>

#include <QSet>

namespace tanviro::games {

namespace {} // namespace

QList<KanjiPair> levelPairs(const std::vector<KanjiDTO> &records, const QString &glossLang)
{
    QList<KanjiPair> pairs;
    QSet<QString> taken;
    for (const KanjiDTO &record : records) {
        if (record.hanViet.isEmpty())
            continue;
        const QString hanViet = trimSpacesAndTabs(record.hanViet.constFirst());
        if (hanViet.isEmpty())
            continue;
        const QString kanji = canonicalText(record.ch);
        if (taken.contains(kanji))
            continue;
        // Marked as taken after the reading checks, so a record without a usable reading leaves
        // its kanji free for a later record.
        taken.insert(kanji);
        const QString reading = !record.onReadings.isEmpty()    ? record.onReadings.constFirst()
                                : !record.kunReadings.isEmpty() ? record.kunReadings.constFirst()
                                                                : QString();
        // The size before the append is the id, so skipped records leave no gaps: the third pair
        // kept gets id 2.
        pairs.append(KanjiPair{static_cast<int>(pairs.size()), kanji, canonicalText(hanViet),
                               canonicalText(reading), canonicalText(record.displayMeaning(glossLang))});
    }
    return pairs;
}

QList<KanjiPair> lessonPairs(const QList<Card> &deck)
{
    QList<KanjiPair> pairs;
    for (const Card &card : deck) {
        if (card.kind != CardKind::kanji || !card.hanViet)
            continue;
        const QString hanViet = trimSpacesAndTabs(*card.hanViet);
        if (hanViet.isEmpty())
            continue;
        pairs.append(KanjiPair{static_cast<int>(pairs.size()), canonicalText(card.expression),
                               canonicalText(hanViet), canonicalText(card.reading),
                               canonicalText(card.meaning)});
    }
    return pairs;
}

QList<KanjiPair> nextBoard(const QList<KanjiPair> &pool)
{
    return pool.mid(0, connectBoardSize);
}

QString connectSpeech(const KanjiPair &pair)
{
    return pair.reading.isEmpty() ? pair.kanji : pair.kanji + QStringLiteral("、") + pair.reading;
}

QString hanVietLabel(const QString &hanViet)
{
    return hanViet.toUpper();
}

ConnectSelection tapped(ConnectSelection selection, ConnectSide side, int id)
{
    std::optional<int> &column = side == ConnectSide::kanji ? selection.kanji : selection.hanViet;
    // An empty column never equals an id, so a first tap selects: tapping 1 twice gives 1, then
    // nothing.
    if (column == id)
        column.reset();
    else
        column = id;
    return selection;
}

ConnectJudgement judge(const ConnectSelection &selection)
{
    if (!selection.kanji || !selection.hanViet)
        return ConnectJudgement::open;
    return *selection.kanji == *selection.hanViet ? ConnectJudgement::match : ConnectJudgement::wrong;
}

QString connectPairsText(int matched)
{
    return countText(matched, QCoreApplication::translate("KanjiConnect", "%1 pair"),
                     QCoreApplication::translate("KanjiConnect", "%1 pairs"));
}

QString connectResultLine(int matched, int mistakes)
{
    const QString mistakesText =
        countText(mistakes, QCoreApplication::translate("KanjiConnect", "%1 mistake"),
                  QCoreApplication::translate("KanjiConnect", "%1 mistakes"));
    // Both texts go in through one arg() call, so a placeholder-like text inside the first is not
    // filled by the second.
    return QCoreApplication::translate("KanjiConnect", "%1 · %2")
        .arg(connectPairsText(matched), mistakesText);
}

} // namespace tanviro::games
