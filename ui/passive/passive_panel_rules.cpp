/*
 * Holds the panel's decisions that need no window or clock: where it stands on the screen, which
 * choices a quiz offers, what a card speaks and which card stands in when nothing is due. The
 * functions keep no state; the caller passes in the time and the random generator, so a seeded
 * generator repeats a quiz.
 */
#include "passive/passive_panel_rules.h"

#include "text/search_text.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace tanviro {

namespace {

// The words that fill a quiz whose deck has too few other meanings, in order.
QStringList quizFallbackMeanings()
{
    return {QCoreApplication::translate("Passive", "drink"), QCoreApplication::translate("Passive", "sleep"),
            QCoreApplication::translate("Passive", "read"), QCoreApplication::translate("Passive", "write"),
            QCoreApplication::translate("Passive", "listen")};
}

} // namespace

QPointF panelOrigin(PassivePanelPosition position, const QRectF &available)
{
    // QRectF's right() and bottom() are the true edges, without QRect's offset of one. On 1440 by
    // 875, right is 1440 - 420 - 20 = 1000 and centreY is 437.5 - 250 = 187.5.
    const double left = available.left() + passivePanelMargin;
    const double centreX = available.center().x() - passivePanelWidth / 2;
    const double right = available.right() - passivePanelWidth - passivePanelMargin;
    const double top = available.top() + passivePanelMargin;
    const double centreY = available.center().y() - passivePanelHeight / 2;
    const double bottom = available.bottom() - passivePanelHeight - passivePanelMargin;
    switch (position) {
    case PassivePanelPosition::topRight:
        return {right, top};
    case PassivePanelPosition::topCenter:
        return {centreX, top};
    case PassivePanelPosition::topLeft:
        return {left, top};
    case PassivePanelPosition::centerRight:
        return {right, centreY};
    case PassivePanelPosition::center:
        return {centreX, centreY};
    case PassivePanelPosition::centerLeft:
        return {left, centreY};
    case PassivePanelPosition::bottomRight:
        return {right, bottom};
    case PassivePanelPosition::bottomCenter:
        return {centreX, bottom};
    case PassivePanelPosition::bottomLeft:
        return {left, bottom};
    }
    // Reached only by a value outside the enumeration.
    return {right, top};
}

QString passiveSpokenWord(const Card &card)
{
    QString word = card.reading.isEmpty() ? card.expression : card.reading;
    word.replace(QChar(0x30FB), QLatin1Char(' '));
    return word;
}

QStringList quizOptions(const Card &card, qsizetype count, const QList<Card> &pool, QRandomGenerator &random,
                        QuizPool rule)
{
    // A count of 1 or less leaves just the card's own meaning.
    const qsizetype others = std::max<qsizetype>(count - 1, 0);
    const QString right = canonicalText(card.meaning);
    // Starts with the right answer, so that the same text in another Unicode form cannot become a
    // second right choice.
    QSet<QString> seen{right};
    QStringList candidates;
    for (const Card &other : pool) {
        if (other.itemKey == card.itemKey || other.meaning.isEmpty() ||
            (rule == QuizPool::panel && other.kind != card.kind))
            continue;
        QString composed = canonicalText(other.meaning);
        if (seen.contains(composed))
            continue;
        seen.insert(std::move(composed));
        // Offers the text as the card has it; the composed form serves for comparison alone.
        candidates.append(other.meaning);
    }
    // Shuffled before the cut, or the first cards of the pool would be offered each time.
    std::shuffle(candidates.begin(), candidates.end(), random);
    if (candidates.size() > others)
        candidates.resize(others);
    QStringList fallback = quizFallbackMeanings();
    // Four words still suffice for four choices: at most one equals the right answer, and one that
    // equals a drawn meaning is matched by the place that meaning already fills.
    if (rule == QuizPool::preview)
        fallback.removeLast();
    // Taken in order: for the meaning "sleep" and an empty pool, four choices get "drink", "read"
    // and "write".
    for (const QString &word : std::as_const(fallback)) {
        if (candidates.size() >= others)
            break;
        QString composed = canonicalText(word);
        if (seen.contains(composed))
            continue;
        seen.insert(std::move(composed));
        candidates.append(word);
    }
    // Added after the cut, so it cannot be dropped, then shuffled so that its place gives nothing
    // away.
    candidates.append(card.meaning);
    std::shuffle(candidates.begin(), candidates.end(), random);
    return candidates;
}

bool isSampleCard(const QString &itemKey)
{
    // A prefix test, so any key that begins with "demo" counts as a sample.
    return itemKey.startsWith(QLatin1String("demo"));
}

Card passiveSampleCard(const QDateTime &now)
{
    Card card;
    card.itemKey = QStringLiteral("demo");
    card.kind = CardKind::vocab;
    card.expression = QStringLiteral("食べる");
    card.reading = QStringLiteral("たべる");
    card.hanViet = QStringLiteral("THỰC");
    card.meaning = QCoreApplication::translate("Passive", "eat");
    card.exampleJa = QStringLiteral("毎日朝ごはんを食べます。");
    card.exampleVi = QCoreApplication::translate("Passive", "I eat breakfast every day.");
    card.level = QStringLiteral("N5");
    card.memory = MemoryState::fresh(now);
    return card;
}

} // namespace tanviro
