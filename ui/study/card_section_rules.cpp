/*
 * Holds the decisions behind the sections of a card's face as functions without shared mutable
 * state. Item keys are split into a notebook target or a grammar id, part-of-speech tags decide on
 * conjugation, and dictionary records are reduced to the texts shown. For a cloze, clozeOptions
 * fixes the button order, and clozeState must be given that same list, as its indexes refer to it.
 */
#include "study/card_section_rules.h"

#include <QHash>
#include <QRegularExpression>

namespace tanviro::study {

SaveTarget saveTarget(const QString &itemKey)
{
    // The first non-empty run before a ":", then all after that ":".
    qsizetype start = 0;
    while (start < itemKey.size() && itemKey.at(start) == QLatin1Char(':'))
        ++start;
    const qsizetype colon = itemKey.indexOf(QLatin1Char(':'), start);
    // Both sides of the colon must be non-empty. For "::kanji:x", start is 2 and colon is 7,
    // giving "kanji" and "x"; for "vocab:" nothing follows, so the whole key is kept below.
    if (colon > start && colon + 1 < itemKey.size()) {
        if (const auto kind = savedKindFromText(itemKey.mid(start, colon - start)))
            return {*kind, itemKey.mid(colon + 1)};
    }
    return {SavedKind::vocab, itemKey};
}

std::optional<qint64> grammarId(const QString &itemKey)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    QString rest = itemKey;
    // Removes each occurrence, not just a leading one: "grammar:grammar:5" becomes "5".
    rest.remove(QStringLiteral("grammar:"));
    // Refuses spaces and full-width digits before the conversion, which leaves overflow to be
    // caught by ok: 9223372036854775808 passes here and fails there.
    if (!number.match(rest).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 id = rest.toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

bool hasVerbTag(const Card &card)
{
    return card.kind == CardKind::vocab && hasVerbTag(card.pos);
}

bool hasVerbTag(const std::optional<QStringList> &pos)
{
    if (!pos)
        return false;
    for (const QString &tag : *pos) {
        // The comparison is case-sensitive, so "v5k" counts and "V1" does not.
        if (tag.startsWith(QLatin1Char('v')))
            return true;
    }
    return false;
}

QString conjugationLabel(const QString &formName)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("masu"), QStringLiteral("ます")},
        {QStringLiteral("masen"), QStringLiteral("ません")},
        {QStringLiteral("mashita"), QStringLiteral("ました")},
        {QStringLiteral("masendeshita"), QStringLiteral("ませんでした")},
        {QStringLiteral("te"), QStringLiteral("て")},
        {QStringLiteral("ta"), QStringLiteral("た")},
        {QStringLiteral("nai"), QStringLiteral("ない")},
        {QStringLiteral("nakatta"), QStringLiteral("なかった")},
        {QStringLiteral("ba"), QStringLiteral("ば")},
        {QStringLiteral("tara"), QStringLiteral("たら")},
        {QStringLiteral("volitional"), QStringLiteral("意向")},
        {QStringLiteral("potential"), QStringLiteral("可能")},
        {QStringLiteral("passive"), QStringLiteral("受身")},
        {QStringLiteral("causative"), QStringLiteral("使役")},
        {QStringLiteral("imperative"), QStringLiteral("命令")},
    };
    // The second argument is the fallback, so an unknown name is shown unchanged.
    return labels.value(formName, formName);
}

std::optional<KanjiDTO> exactKanji(const std::vector<KanjiDTO> &records, const QString &expression)
{
    for (const KanjiDTO &record : records) {
        if (record.ch == expression)
            return record;
    }
    return std::nullopt;
}

QString onReadingsText(const QStringList &readings)
{
    return readings.isEmpty() ? QString() : QStringLiteral("On: ") + readings.join(QStringLiteral("・"));
}

QString kunReadingsText(const QStringList &readings)
{
    return readings.isEmpty() ? QString() : QStringLiteral("Kun: ") + readings.join(QStringLiteral("・"));
}

QString structureFormula(const std::vector<GrammarSenseExampleDTO> &examples)
{
    for (const GrammarSenseExampleDTO &example : examples) {
        if (!example.formula.isEmpty())
            return example.formula;
    }
    return {};
}

bool hasCloze(const GrammarSenseExampleDTO &example)
{
    return !example.clozeSentence.isEmpty() && !example.clozeAnswer.isEmpty();
}

QStringList clozeOptions(const GrammarSenseExampleDTO &example)
{
    QStringList options{example.clozeAnswer};
    // mid copes with a shorter list, so no distractors leaves the answer alone. Duplicates of the
    // answer are kept, which makes the index the only sure way to tell buttons apart.
    options.append(example.clozeDistractors.mid(0, 3));
    return options;
}

ClozeState clozeState(const QStringList &options, int index, const QString &answer, std::optional<int> picked)
{
    if (!picked)
        return ClozeState::neutral;
    // Tested before the pick, so a picked button with the answer's text is right, never wrong.
    // With です, だ, です, ます and pick 1, the states are right, wrongPick, right, other.
    if (options.value(index) == answer)
        return ClozeState::right;
    if (index == *picked)
        return ClozeState::wrongPick;
    return ClozeState::other;
}

QString clozeStateName(ClozeState state)
{
    switch (state) {
    case ClozeState::neutral:
        return QStringLiteral("neutral");
    case ClozeState::right:
        return QStringLiteral("right");
    case ClozeState::wrongPick:
        return QStringLiteral("wrongPick");
    case ClozeState::other:
        return QStringLiteral("other");
    }
    return {};
}

QString pairParticles(const WordPairDTO &pair)
{
    // An absent particle ends it here, while a single empty one is let through and leaves its side
    // blank.
    if (!pair.particleTarget || !pair.particlePartner)
        return {};
    if (pair.particleTarget->isEmpty() && pair.particlePartner->isEmpty())
        return {};
    // Passing both strings to one arg call fills the places in a single pass, so a "%2" inside the
    // first particle would not be replaced.
    return QStringLiteral("(%1 \u2194 %2)").arg(*pair.particleTarget, *pair.particlePartner);
}

} // namespace tanviro::study
