// Lesson decks: a lesson's cards with stored memory, optionally followed by
// the lesson's collocations and word pairs as extra cards.
#include "state/app_model.h"

#include "api/tanviro_api.h"
#include "platform/time/clock.h"

#include <QCoreApplication>
#include <QPointer>

namespace tanviro {

namespace {

// Bounds each of the two extras requests. They filter by level, not by lesson, so the lesson's own
// entries are picked out of what comes back.
constexpr qint64 extrasLimit = 200;
const QString pairArrow = QStringLiteral(" \u2194 ");

// Free functions have no tr() of their own, so the "AppModel" context is named here; without a
// translation Qt returns the text itself.
QString localised(const char *text)
{
    return QCoreApplication::translate("AppModel", text);
}

// Fills what both kinds of extra share. Extras don't pass through hydrateDeck here: they start
// with fresh memory dated `now`.
Card extraCard(const QString &itemKey, const QString &level, const QDateTime &now)
{
    Card card;
    card.itemKey = itemKey;
    card.kind = CardKind::vocab;
    card.level = level;
    card.memory = MemoryState::fresh(now);
    return card;
}

} // namespace

// Gives an empty deck when the lesson request throws. The arguments are taken by value, so they
// stay valid while the coroutine is suspended.
QCoro::Task<QList<Card>> AppModel::lessonDeck(QString level, qint64 lessonNo, bool includePairs)
{
    const Alive self(this);
    std::optional<LessonWorkspaceDTO> lesson;
    try {
        auto call = m_api->lessonWorkspace(courseId(level), lessonNo);
        lesson = co_await call;
    } catch (...) {
        co_return QList<Card>();
    }
    // The model may be gone after an await, so this must come before m_clock and hydrateDeck are
    // used.
    if (!self)
        co_return QList<Card>();
    const std::vector<Card> records = lesson->deckCards(m_clock.now());
    auto hydrating = hydrateDeck(QList<Card>(records.begin(), records.end()));
    QList<Card> deck = co_await hydrating;
    // The deck is a local by now and can be returned even if the model is gone.
    if (!self || !includePairs)
        co_return deck;
    auto extras = lessonExtras(level, lessonNo, deck);
    const QList<Card> more = co_await extras;
    deck.append(more);
    co_return deck;
}

// Builds cards from the lesson's collocations, then its word pairs, leaving out what `deck`
// already shows. Both requests are made before the first await, so m_api isn't touched after a
// suspension and one check of `self` covers both.
QCoro::Task<QList<Card>> AppModel::lessonExtras(QString level, qint64 lessonNo, QList<Card> deck)
{
    const Alive self(this);
    const std::optional<QString> levelFilter = level.isEmpty() ? std::nullopt : std::optional<QString>(level);
    auto collocationsRequest = m_api->collocations(std::nullopt, levelFilter, std::nullopt, extrasLimit);
    auto pairsRequest = m_api->wordPairs(std::nullopt, std::nullopt, levelFilter, std::nullopt, extrasLimit);
    std::vector<CollocationDTO> collocations;
    // Each request has its own catch: if one fails, its list stays empty and the other still
    // supplies cards.
    try {
        collocations = co_await collocationsRequest;
    } catch (...) {
    }
    std::vector<WordPairDTO> pairs;
    try {
        pairs = co_await pairsRequest;
    } catch (...) {
    }
    if (!self)
        co_return QList<Card>();

    const QDateTime now = m_clock.now();
    // Holds item keys and displayed texts together, so an extra is dropped when either repeats a
    // lesson card or an earlier extra.
    QSet<QString> seen;
    for (const Card &card : std::as_const(deck)) {
        seen.insert(card.itemKey);
        seen.insert(card.expression);
    }
    QList<Card> extras;
    for (const CollocationDTO &c : collocations) {
        if (c.lessonNo != lessonNo)
            continue;
        // Level N5 and lesson 3 give a key starting "collocation:N5:3:". The last two texts go in
        // through one arg call, so a "%4" inside the first isn't taken for a placeholder.
        const QString key = QStringLiteral("collocation:%1:%2:%3:%4")
                                .arg(level)
                                .arg(c.lessonNo)
                                .arg(c.vocabExpr, c.expression);
        if (seen.contains(key) || seen.contains(c.expression))
            continue;
        seen.insert(key);
        seen.insert(c.expression);
        Card card = extraCard(key, level, now);
        card.expression = c.expression;
        card.reading = c.reading.value_or(c.vocabExpr);
        card.hanViet = localised("🔗 COLLOCATIONS");
        card.meaning = c.meaningVi;
        card.exampleJa = c.expression;
        card.exampleVi = c.meaningVi;
        card.mnemonic = c.contextNote;
        extras.append(card);
    }
    for (const WordPairDTO &p : pairs) {
        if (p.lessonNo != lessonNo)
            continue;
        const bool verbPair = p.pairType == QLatin1String("jidoushi_tadoushi");
        // The joined text is what gets compared, so a lesson card for just one of the two words
        // doesn't keep the pair out.
        const QString word = p.targetWord + pairArrow + p.partnerWord;
        const QString key =
            QStringLiteral("pair:%1:%2:%3_%4").arg(level).arg(p.lessonNo).arg(p.targetWord, p.partnerWord);
        if (seen.contains(key) || seen.contains(word))
            continue;
        seen.insert(key);
        seen.insert(word);
        Card card = extraCard(key, level, now);
        card.expression = word;
        // Each side falls back to its own word, which keeps the readings in the same order as the
        // words around the arrow.
        card.reading =
            p.targetReading.value_or(p.targetWord) + pairArrow + p.partnerReading.value_or(p.partnerWord);
        // Any other pair type is labelled as antonyms, and the fallback mnemonic below follows the
        // same choice.
        card.hanViet =
            verbPair ? localised("⚡ TRANSITIVE/INTRANSITIVE PAIRS") : localised("⚖️ ANTONYM PAIRS");
        card.meaning = p.typeLabel + QStringLiteral(": ") + p.targetMeaning + pairArrow + p.partnerMeaning;
        card.exampleJa = p.exampleJa;
        card.exampleVi = p.exampleVi;
        card.mnemonic = p.note ? *p.note
                               : (verbPair ? localised("Intransitive pairs with が, transitive with を")
                                           : localised("Common antonym pairs"));
        extras.append(card);
    }
    co_return extras;
}

} // namespace tanviro
