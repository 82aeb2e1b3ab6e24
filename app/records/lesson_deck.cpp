// A lesson as a deck of study cards. Pure: the only outside input is `now`,
// the due time of the fresh memories.
#include "records/courses.h"

namespace tanviro {

namespace {

// The text when it has at least one character (blanks count), else none.
std::optional<QString> ifNonEmpty(const QString &text)
{
    // A null QString is empty too, so it also ends up as none.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

Card LessonVocabItemDTO::card(const QDateTime &now) const
{
    // The Sino-Vietnamese text and the examples lose their empty values, whereas imageUrl,
    // mnemonic and pos are passed on as they are. The level stays empty text because it is not
    // taken from the item.
    return Card{.itemKey = QStringLiteral("vocab:") + id,
                .kind = CardKind::vocab,
                .expression = expr,
                .reading = reading,
                .hanViet = ifNonEmpty(hv),
                .meaning = meaning,
                .glossI18n = glossI18n.value_or(GlossMap{}),
                .exampleJa = ifNonEmpty(exJa),
                .exampleVi = ifNonEmpty(exVi),
                .level = QString(),
                .imagePath = imageUrl,
                .mnemonic = mnemonic,
                .pos = pos,
                .memory = MemoryState::fresh(now)};
}

Card LessonKanjiItemDTO::card(const QDateTime &now) const
{
    // Collecting only the non-empty readings keeps a stray separator out. A kun of "なま" and an on
    // of "セイ" give "なま ・ セイ", one of them alone stands without a dot, and neither gives empty
    // text.
    QStringList readings;
    if (!kun.isEmpty())
        readings.append(kun);
    if (!on.isEmpty())
        readings.append(on);

    // Here an empty mnemonic becomes none, which the vocab card above does not do.
    return Card{.itemKey = QStringLiteral("kanji:") + ch,
                .kind = CardKind::kanji,
                .expression = ch,
                .reading = readings.join(QStringLiteral(" \u30FB ")),
                .hanViet = ifNonEmpty(hv),
                .meaning = meaning,
                .glossI18n = GlossMap{},
                .exampleJa = std::nullopt,
                .exampleVi = std::nullopt,
                .level = QString(),
                .imagePath = imageUrl,
                .mnemonic = ifNonEmpty(mnemonic),
                .pos = std::nullopt,
                .memory = MemoryState::fresh(now)};
}

Card LessonGrammarItemDTO::card(const QDateTime &now) const
{
    std::optional<QString> exampleJa;
    std::optional<QString> exampleVi;
    // front() on an empty vector is undefined behaviour, hence the check. Only the first example
    // is used, and its texts are passed on without ifNonEmpty.
    if (!examples.empty()) {
        exampleJa = examples.front().ja;
        exampleVi = examples.front().vi;
    }
    return Card{.itemKey = QStringLiteral("grammar:") + id,
                .kind = CardKind::grammar,
                .expression = pattern,
                .reading = reading.value_or(QString()),
                .hanViet = std::nullopt,
                .meaning = meaning,
                .glossI18n = GlossMap{},
                .exampleJa = exampleJa,
                .exampleVi = exampleVi,
                .level = QString(),
                .imagePath = std::nullopt,
                .mnemonic = mnemonic,
                .pos = std::nullopt,
                .memory = MemoryState::fresh(now)};
}

// Cards come in a fixed order, vocab, then kanji, then grammar, each group in its list's order.
// Repeated items stay repeated, and a lesson without items gives an empty deck. All cards get the
// same `now`, so their fresh memories agree.
std::vector<Card> LessonWorkspaceDTO::deckCards(const QDateTime &now) const
{
    std::vector<Card> deck;
    // The sum is the exact final size, so the vector does not reallocate while it is filled.
    deck.reserve(vocab.size() + kanji.size() + grammar.size());
    for (const auto &item : vocab)
        deck.push_back(item.card(now));
    for (const auto &item : kanji)
        deck.push_back(item.card(now));
    for (const auto &item : grammar)
        deck.push_back(item.card(now));
    return deck;
}

} // namespace tanviro
