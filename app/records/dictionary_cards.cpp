// Study cards made from the dictionary records.
#include "records/dictionary.h"

namespace tanviro {

namespace {

// The text when it has at least one character, else none.
std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (text && !text->isEmpty())
        return text;
    return std::nullopt;
}

// Overload for members that are plain strings, where empty text is the only way to say "absent".
std::optional<QString> nonEmpty(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

const QChar middleDot(0x30FB);

} // namespace

Card VocabDTO::card(const QString &glossLang, const std::optional<QString> &preferredLevel,
                    const MemoryState &memory) const
{
    QString level;
    // With levels ["N4", "N3"], a preferred "N3" is kept but a preferred "N5" gives "N4". A word
    // without levels takes the preferred level as it is, or "N5" when there is no preference.
    if (preferredLevel)
        level = (levels.isEmpty() || levels.contains(*preferredLevel)) ? *preferredLevel : levels.first();
    else
        level = levels.isEmpty() ? QStringLiteral("N5") : levels.first();

    std::optional<QString> image;
    if (imageUrls && !imageUrls->isEmpty())
        image = imageUrls->first();

    // An empty list becomes none, so a card that has parts of speech has at least one.
    std::optional<QStringList> partsOfSpeech;
    if (pos && !pos->isEmpty())
        partsOfSpeech = pos;

    // The key's prefix keeps kinds apart: word 5 and grammar point 5 have the same number but get
    // "vocab:5" and "grammar:5".
    return Card{.itemKey = QStringLiteral("vocab:") + QString::number(id),
                .kind = CardKind::vocab,
                .expression = expression,
                .reading = reading,
                .hanViet = hanViet,
                .meaning = displayMeaning(glossLang),
                .glossI18n = fullGlossMap(),
                .exampleJa = nonEmpty(exampleJa),
                .exampleVi = nonEmpty(exampleVi),
                .level = level,
                .imagePath = image,
                .mnemonic = nonEmpty(mnemonicVi),
                .pos = partsOfSpeech,
                .memory = memory};
}

Card KanjiDTO::card(const QString &glossLang, const QDateTime &now) const
{
    // At most two readings of each sort, on before kun: on ["セン"] with three kun readings gives
    // three in all. mid() accepts lists shorter than two.
    const QStringList readings = onReadings.mid(0, 2) + kunReadings.mid(0, 2);
    QString joinedReading = readings.join(middleDot);
    // A kanji without readings shows the character itself in place of a blank reading.
    if (joinedReading.isEmpty())
        joinedReading = ch;

    std::optional<QString> sinoVietnamese;
    if (!hanViet.isEmpty())
        sinoVietnamese = hanViet.join(middleDot);

    std::optional<QString> exampleJa;
    std::optional<QString> exampleVi;
    // The first related word serves as the example, its reading in full-width brackets, as in
    // 先生（せんせい）, with its meaning as the translation. Without related words both stay none.
    if (relatedWords && !relatedWords->empty()) {
        const RelatedWordDTO &word = relatedWords->front();
        exampleJa = word.expression + QChar(0xFF08) + word.reading + QChar(0xFF09);
        exampleVi = word.meaning;
    }

    // glossI18n holds just the record's translated glosses; unlike a word's card, it is not
    // completed from the plain meaning lists, which reach the card only through displayMeaning.
    return Card{.itemKey = QStringLiteral("kanji:") + ch,
                .kind = CardKind::kanji,
                .expression = ch,
                .reading = joinedReading,
                .hanViet = sinoVietnamese,
                .meaning = displayMeaning(glossLang),
                .glossI18n = glossI18n.value_or(GlossMap{}),
                .exampleJa = exampleJa,
                .exampleVi = exampleVi,
                .level = level,
                .imagePath = imageUrl,
                .mnemonic = mnemonicVi,
                .pos = std::nullopt,
                .memory = MemoryState::fresh(now)};
}

Card GrammarDTO::card(const QString &glossLang, const QDateTime &now) const
{
    // A grammar point has no separate reading, so the pattern fills both expression and reading.
    return Card{.itemKey = QStringLiteral("grammar:") + QString::number(id),
                .kind = CardKind::grammar,
                .expression = pattern,
                .reading = pattern,
                .hanViet = std::nullopt,
                .meaning = displayMeaning(glossLang),
                .glossI18n = glossI18n.value_or(GlossMap{}),
                .exampleJa = std::nullopt,
                .exampleVi = nonEmpty(meaningEn),
                .level = level,
                .imagePath = imageUrl,
                .mnemonic = std::nullopt,
                .pos = std::nullopt,
                .memory = MemoryState::fresh(now)};
}

} // namespace tanviro
