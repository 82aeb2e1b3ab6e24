/*
 * Turns dictionary records into what the screen shows: list rows with title, subtitle, meaning and
 * level, and cards for the detail pane. The row and card builders take the gloss language from the
 * caller and leave the choice of the meaning to the record's displayMeaning() or card(). Nothing
 * is kept between calls, and the time of a fresh card is passed in too.
 */
#include "dictionary/dictionary_rules.h"

namespace tanviro::dictionary {

Mode modeOf(int mode)
{
    if (mode == 0)
        return Mode::vocab;
    return mode == 1 ? Mode::kanji : Mode::grammar;
}

QStringList levels()
{
    return {QStringLiteral("N5"), QStringLiteral("N4"), QStringLiteral("N3"), QStringLiteral("N2"),
            QStringLiteral("N1")};
}

bool searchesNothing(const QString &query, const std::optional<QString> &levelFilter)
{
    // Only the presence of a filter counts, not its text: no query with the level N3 still
    // searches.
    return query.isEmpty() && !levelFilter;
}

namespace {

// The kana word ある has the reading ある, so its row gets an empty subtitle rather than the same text
// twice.
QString subtitleBeside(const QString &title, const QString &subtitle)
{
    return subtitle == title ? QString() : subtitle;
}

} // namespace

MasterRow vocabRow(const VocabDTO &word, const QString &glossLang)
{
    // The first level alone becomes the badge: N5 for a word with N5 and N4. The check comes
    // before first(), which needs a list that isn't empty.
    return {word.expression, subtitleBeside(word.expression, word.reading), word.displayMeaning(glossLang),
            word.levels.isEmpty() ? QString() : word.levels.first()};
}

MasterRow kanjiRow(const KanjiDTO &kanji, const QString &glossLang)
{
    return {kanji.ch, subtitleBeside(kanji.ch, kanji.hanViet.join(QStringLiteral("・"))),
            kanji.displayMeaning(glossLang), kanji.level};
}

MasterRow grammarRow(const GrammarDTO &point, const QString &glossLang)
{
    return {point.pattern, QString(), point.displayMeaning(glossLang), point.level};
}

Card wordCard(const VocabDTO &word, const QString &glossLang, const QDateTime &now)
{
    return word.card(glossLang, std::nullopt, MemoryState::fresh(now));
}

Card grammarCard(const GrammarDTO &point, const QString &glossLang, const QDateTime &now)
{
    // The key is built from the id, so point 12 gets "grammar:12" whatever its pattern or
    // language. Designated initialisers must keep the order in which Card declares its fields.
    return Card{.itemKey = QStringLiteral("grammar:") + QString::number(point.id),
                .kind = CardKind::grammar,
                .expression = point.pattern,
                .reading = point.pattern,
                .hanViet = std::nullopt,
                .meaning = point.displayMeaning(glossLang),
                .glossI18n = point.glossI18n.value_or(GlossMap{}),
                .exampleJa = std::nullopt,
                .exampleVi = std::nullopt,
                .level = point.level,
                .imagePath = point.imageUrl,
                .mnemonic = std::nullopt,
                .pos = std::nullopt,
                .memory = MemoryState::fresh(now)};
}

QString collocationReading(const CollocationDTO &collocation)
{
    // An absent reading becomes an empty string here, so the comparison below handles both cases.
    const QString reading = collocation.reading.value_or(QString());
    return reading == collocation.expression ? QString() : reading;
}

} // namespace tanviro::dictionary
