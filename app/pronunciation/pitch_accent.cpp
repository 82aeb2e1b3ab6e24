/*
 * Works out how a Japanese word is pitched, mora by mora, from its spelling and kana reading.
 * analyze() cuts the reading into morae, settles one accent number (from the caller, the homophone
 * table or the common-word table, in that order) and derives everything else from that number and
 * the mora count: pattern, labels, particle pitch and the contour. The two tables are
 * function-local statics filled on first use and not changed afterwards. Texts for the user go
 * through tr(), under the translation context "PitchAccent".
 */
#include "pitch_accent.h"

#include "graphemes.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

namespace tanviro {
namespace {

// The context string is part of the lookup key of a translation, so renaming it would detach the
// existing translations.
QString tr(const char *text)
{
    return QCoreApplication::translate("PitchAccent", text);
}

// Small kana that attach to the kana before them. The small っ/ッ and "ー" are
// morae of their own and are not here.
const QSet<QString> &attachingSmallKana()
{
    static const QSet<QString> set = [] {
        QSet<QString> s;
        for (const QChar c : QStringLiteral("ゃゅょぁぃぅぇぉゎャュョァィゥェォヮ"))
            s.insert(QString(c));
        return s;
    }();
    return set;
}

// Looks at the first code point alone, so a kana followed by a combining voicing mark (か + U+3099)
// still counts. The second range takes in "ー" (U+30FC). An empty string yields 0 and is rejected.
bool isKanaCharacter(const QString &character)
{
    const char32_t first = character.toUcs4().value(0);
    return (first >= 0x3040 && first <= 0x309F) || (first >= 0x30A0 && first <= 0x30FF);
}

// contains() is true for an empty needle, so without the guard a word with no written form would
// match the first record of its homophone set.
bool occursIn(const QString &needle, const QString &haystack)
{
    return !needle.isEmpty() && haystack.contains(needle);
}

// The result for input without any kana, such as 学校 with an empty reading. `moras` stays empty,
// and the short label "Flat" sets it apart from the "Flat (Heiban)" of a word that was really
// analysed.
PitchAccentInfo emptyAnalysis()
{
    PitchAccentInfo info;
    info.type = PitchPatternType::heiban;
    info.pitchNumber = 0;
    info.typeLabelVi = tr("Flat");
    info.typeLabelJp = QStringLiteral("平板型 [0]");
    info.descriptionVi = tr("Flat pitch, no drop.");
    info.particlePitch = QLatin1Char('H');
    return info;
}

} // namespace

QString pitchPatternName(PitchPatternType type)
{
    switch (type) {
    case PitchPatternType::heiban:
        return QStringLiteral("heiban");
    case PitchPatternType::atamadaka:
        return QStringLiteral("atamadaka");
    case PitchPatternType::nakadaka:
        return QStringLiteral("nakadaka");
    case PitchPatternType::odaka:
        return QStringLiteral("odaka");
    }
    // Reached for a value outside the enum; the switch has no default, so compilers that check
    // enum switches can report a pattern added later.
    return {};
}

namespace PitchAccent {

// Works in two passes: first everything but kana is dropped, then small kana are joined to their
// neighbour. Because of this order, a small kana also joins across a dropped character: き!ょ gives
// the one mora きょ.
QStringList splitIntoMoras(const QString &text)
{
    QStringList kana;
    for (const QString &character : graphemes(text)) {
        if (isKanaCharacter(character))
            kana.append(character);
    }
    QStringList moras;
    for (qsizetype i = 0; i < kana.size(); ++i) {
        // Looks one kana ahead and takes at most one small kana, so ちゃゃ gives ちゃ and ゃ. A small
        // kana at the very start has nothing before it and becomes a mora of its own.
        if (i + 1 < kana.size() && attachingSmallKana().contains(kana[i + 1])) {
            moras.append(kana[i] + kana[i + 1]);
            // Skips the small kana just joined; otherwise it would be added again as a separate
            // mora.
            ++i;
        } else {
            moras.append(kana[i]);
        }
    }
    return moras;
}

PitchAccentInfo analyze(const QString &expression, const QString &reading,
                        std::optional<int> overridePitchNumber)
{
    // The fallback to the written form serves the mora split; the table lookups below use
    // `reading` as passed, so an empty reading finds no homophone set.
    const QString source = reading.isEmpty() ? expression : reading;
    const QStringList moras = splitIntoMoras(source);
    const int count = int(moras.size());
    // Leaves before the override is looked at: without morae there is nothing an accent number
    // could apply to.
    if (count == 0)
        return emptyAnalysis();

    PitchAccentInfo info;
    int n = 0;
    // An override of 0 is a real choice (flat), while a negative one counts as absent. With an
    // override the homophone table is not searched, so no pair note is set.
    if (overridePitchNumber && *overridePitchNumber >= 0) {
        n = *overridePitchNumber;
    } else {
        std::optional<int> fromPair;
        const auto pairs = minimalPairs().constFind(reading);
        if (pairs != minimalPairs().constEnd()) {
            for (const MinimalPairRecord &record : *pairs) {
                // Matching in both directions lets a longer expression such as 箸を find 箸, and part
                // of a record's spelling find the whole. The first matching record wins, so the
                // order within a set matters.
                if (occursIn(record.kanji, expression) || occursIn(expression, record.kanji)) {
                    info.pairNoteVi = tr("Homophone contrast: ") + record.meaningVi;
                    fromPair = record.pitchNumber;
                    break;
                }
            }
        }
        // A pair number of 0 goes on to the common-word lookup, whose last default is 0 as well;
        // the pair note is kept. 端 (はし) ends as flat this way, since はし is not a common-word key.
        if (fromPair && *fromPair != 0)
            n = *fromPair;
        else
            n = commonVocabPitch().value(reading, commonVocabPitch().value(expression, 0));
    }

    // Limits an accent number beyond the end of the word: 5 on the three morae of かさね becomes 3.
    // `n` keeps the raw value for the tests below.
    const int k = std::min(n, count);
    if (n == 0) {
        info.type = PitchPatternType::heiban;
        info.pitchNumber = 0;
        info.typeLabelVi = tr("Flat (Heiban)");
        info.typeLabelJp = QStringLiteral("平板型 [0]");
        info.descriptionVi = tr("Mora 1 low, the rest high. A following particle (like が) STAYS high.");
        // Once n is not 0, this test must precede the other two: a one-mora word with any positive
        // number has k == 1 and is head-high, where the last branch would call it tail-high.
        info.particlePitch = QLatin1Char('H');
    } else if (k == 1) {
        info.type = PitchPatternType::atamadaka;
        info.pitchNumber = 1;
        info.typeLabelVi = tr("Head-high (Atamadaka)");
        info.typeLabelJp = QStringLiteral("頭高型 [1]");
        info.descriptionVi = tr("Mora 1 rises high, drops low at mora 2. A following particle stays LOW.");
        info.particlePitch = QLatin1Char('L');
    } else if (n < count) {
        info.type = PitchPatternType::nakadaka;
        info.pitchNumber = k;
        info.typeLabelVi = tr("Mid-high (Nakadaka)");
        info.typeLabelJp = QStringLiteral("中高型 [%1]").arg(k);
        info.descriptionVi =
            tr("Mora 1 low, high until mora %1, then DROPS LOW. A following particle stays LOW.").arg(k);
        info.particlePitch = QLatin1Char('L');
    } else {
        // Here n is at least `count`, so `count` is stored, not n: override 5 on かさね is reported
        // as [3].
        info.type = PitchPatternType::odaka;
        info.pitchNumber = count;
        info.typeLabelVi = tr("Tail-high (Odaka)");
        info.typeLabelJp = QStringLiteral("尾高型 [%1]").arg(count);
        info.descriptionVi =
            tr("Mora 1 low, the rest high. With a particle (like が), the particle MUST drop low.");
        info.particlePitch = QLatin1Char('L');
    }

    // Positions start at 1, so a kernel of 0 marks no mora in a flat word.
    const int kernel = info.type == PitchPatternType::heiban ? 0 : info.pitchNumber;
    for (int position = 1; position <= count; ++position) {
        bool high = false;
        switch (info.type) {
        case PitchPatternType::heiban:
            high = position > 1;
            break;
        case PitchPatternType::atamadaka:
            high = position == 1;
            break;
        case PitchPatternType::nakadaka:
        case PitchPatternType::odaka:
            // For せんせい with kernel 3 this gives L H H L. In a tail-high word the kernel is the
            // last mora, so はし gives L H with either 0 or 2; the kernel mark and the particle
            // pitch tell the two apart.
            high = position > 1 && position <= kernel;
            break;
        }
        info.moras.append({moras[position - 1], QLatin1Char(high ? 'H' : 'L'), position == kernel});
    }
    return info;
}

// Holds numbers alone; the pattern depends on the mora count as well. Both あした and せんせい have 3,
// but あした has three morae and becomes tail-high, while せんせい has four and becomes mid-high.
const QHash<QString, int> &commonVocabPitch()
{
    static const QHash<QString, int> table = {
        {QStringLiteral("ほん"), 1},       {QStringLiteral("てんき"), 1},
        {QStringLiteral("いのち"), 1},     {QStringLiteral("ねこ"), 1},
        {QStringLiteral("いぬ"), 1},       {QStringLiteral("あたま"), 1},
        {QStringLiteral("あさ"), 1},       {QStringLiteral("よる"), 1},
        {QStringLiteral("くるま"), 0},     {QStringLiteral("みず"), 0},
        {QStringLiteral("ともだち"), 0},   {QStringLiteral("にほんご"), 0},
        {QStringLiteral("がくせい"), 0},   {QStringLiteral("せんせい"), 3},
        {QStringLiteral("がっこう"), 0},   {QStringLiteral("とうきょう"), 0},
        {QStringLiteral("きょう"), 1},     {QStringLiteral("きのう"), 2},
        {QStringLiteral("あした"), 3},     {QStringLiteral("たべる"), 2},
        {QStringLiteral("のむ"), 1},       {QStringLiteral("いく"), 0},
        {QStringLiteral("みる"), 1},       {QStringLiteral("くる"), 1},
        {QStringLiteral("する"), 0},       {QStringLiteral("きく"), 0},
        {QStringLiteral("はなす"), 2},     {QStringLiteral("よむ"), 1},
        {QStringLiteral("かく"), 1},       {QStringLiteral("かう"), 0},
        {QStringLiteral("やすむ"), 2},     {QStringLiteral("はたらく"), 0},
        {QStringLiteral("おきる"), 2},     {QStringLiteral("ねる"), 0},
        {QStringLiteral("おおきい"), 3},   {QStringLiteral("ちいさい"), 3},
        {QStringLiteral("いい"), 1},       {QStringLiteral("わるい"), 2},
        {QStringLiteral("たかい"), 2},     {QStringLiteral("やすい"), 2},
        {QStringLiteral("あたらしい"), 4}, {QStringLiteral("ふるい"), 2},
        {QStringLiteral("あつい"), 2},     {QStringLiteral("さむい"), 2},
        {QStringLiteral("むずかしい"), 4}, {QStringLiteral("やさしい"), 0},
        {QStringLiteral("きれい"), 1},     {QStringLiteral("しずか"), 1},
        {QStringLiteral("ゆうめい"), 0},   {QStringLiteral("げんき"), 1},
        {QStringLiteral("ひま"), 0},       {QStringLiteral("べんり"), 1},
        {QStringLiteral("すき"), 0},       {QStringLiteral("きらい"), 0},
        {QStringLiteral("じょうず"), 3},   {QStringLiteral("へた"), 2},
    };
    return table;
}

// The meanings are translated while the table is being built, so they keep the language in force
// at the first call; a translator has to be installed before that. あさ is also a common word: its
// records give 朝 1 and 麻 2, and a spelling that matches neither falls back to the 1 of the common
// table.
const QHash<QString, QList<MinimalPairRecord>> &minimalPairs()
{
    using P = PitchPatternType;
    static const QHash<QString, QList<MinimalPairRecord>> table = {
        {QStringLiteral("はし"),
         {{QStringLiteral("箸"), 1, P::atamadaka, tr("Eating chopsticks (H-L)")},
          {QStringLiteral("橋"), 2, P::odaka, tr("Bridge over the river (L-H, particle drops to L)")},
          {QStringLiteral("端"), 0, P::heiban, tr("Edge, corner (L-H, particle stays H)")}}},
        {QStringLiteral("あめ"),
         {{QStringLiteral("雨"), 1, P::atamadaka, tr("Falling rain (H-L)")},
          {QStringLiteral("飴"), 0, P::heiban, tr("Sweet candy (L-H)")}}},
        {QStringLiteral("かき"),
         {{QStringLiteral("牡蠣"), 1, P::atamadaka, tr("Fresh oyster (H-L)")},
          {QStringLiteral("柿"), 0, P::heiban, tr("Ripe persimmon (L-H)")},
          {QStringLiteral("垣"), 2, P::odaka, tr("Fence around (L-H)")}}},
        {QStringLiteral("かみ"),
         {{QStringLiteral("神"), 1, P::atamadaka, tr("Deity, god (H-L)")},
          {QStringLiteral("紙"), 2, P::odaka, tr("Sheet of paper (L-H)")},
          {QStringLiteral("髪"), 2, P::odaka, tr("Hair (L-H)")}}},
        {QStringLiteral("さけ"),
         {{QStringLiteral("酒"), 0, P::heiban, tr("Sake (L-H)")},
          {QStringLiteral("鮭"), 1, P::atamadaka, tr("Salmon (H-L)")}}},
        {QStringLiteral("あさ"),
         {{QStringLiteral("朝"), 1, P::atamadaka, tr("Morning (H-L)")},
          {QStringLiteral("麻"), 2, P::odaka, tr("Hemp plant, linen (L-H)")}}},
        {QStringLiteral("しろ"),
         {{QStringLiteral("白"), 1, P::atamadaka, tr("White color (H-L)")},
          {QStringLiteral("城"), 0, P::heiban, tr("Castle (L-H)")}}},
        {QStringLiteral("くも"),
         {{QStringLiteral("雲"), 1, P::atamadaka, tr("Clouds in the sky (H-L)")},
          {QStringLiteral("蜘蛛"), 2, P::odaka, tr("Spider (L-H)")}}},
        {QStringLiteral("にじ"),
         {{QStringLiteral("虹"), 0, P::heiban, tr("Rainbow after rain (L-H)")},
          {QStringLiteral("二次"), 1, P::atamadaka, tr("Second phase (H-L)")}}},
        {QStringLiteral("いま"),
         {{QStringLiteral("今"), 1, P::atamadaka, tr("Now, present (H-L)")},
          {QStringLiteral("居間"), 2, P::odaka, tr("Living room (L-H)")}}},
    };
    return table;
}

} // namespace PitchAccent
} // namespace tanviro
