/*
 * Runs the whole karaoke decision, match and light together, over a table of texts, watch lists
 * and engine states. The cases cover an idle engine, watched and unwatched speech, ranges inside
 * and outside the text, surrogate pairs and decomposed kana.
 */
#include "speech/japanese_tts.h"
#include "text/karaoke_highlight.h"

#include <gtest/gtest.h>

using namespace tanviro;

namespace {

using Kind = KaraokeHighlight::Kind;

TEST(KaraokeHighlight, LightsAsTheEngineSpeaks)
{
    // Four UTF-16 units, so {2, 2} is the last range of length 2 that fits, and {3, 5} runs past
    // the end.
    const QString cat = QStringLiteral("猫が好き");
    const QString yoshi = QStringLiteral("𠮷野家"); // 𠮷 takes two UTF-16 units
    // The units are a at 0, the pair at 1 and 2, and b at 3. {0, 2} ends between the halves and
    // grows to 3 units; {2, 1} starts between them and becomes start 1, length 2.
    const QString split = QStringLiteral("a𠮷b");
    const QString ga = QStringLiteral("が"); // composed
    // One unit here and two when decomposed: the strings differ unit by unit, so only a canonical
    // comparison matches them.
    const QString gaDecomposed = QStringLiteral("か\u3099");
    const struct
    {
        const char *name;
        QString text;
        QStringList watch;
        // No value stands for an idle engine, which gives no light even if a range is left over.
        std::optional<QString> speaking;
        std::optional<SpokenRange> range;
        // An empty {} means plain, with start and length 0.
        KaraokeHighlight expected;
    } cases[] = {
        {"idle engine", cat, {cat}, std::nullopt, std::nullopt, {}},
        {"idle engine with a stale range", cat, {cat}, std::nullopt, SpokenRange{0, 1}, {}},
        {"another text, not watched (default list)", cat, {cat}, QStringLiteral("犬"), SpokenRange{0, 1}, {}},
        {"another watched text lights all of it",
         QStringLiteral("猫"),
         {QStringLiteral("ねこ"), QStringLiteral("猫")},
         QStringLiteral("ねこ"),
         SpokenRange{0, 1},
         {Kind::whole}},
        {"own text before any progress", cat, {cat}, cat, std::nullopt, {Kind::whole}},
        {"own text at a range", cat, {cat}, cat, SpokenRange{1, 2}, {Kind::range, 1, 2}},
        {"range up to the end", cat, {cat}, cat, SpokenRange{2, 2}, {Kind::range, 2, 2}},
        {"range past the end", cat, {cat}, cat, SpokenRange{3, 5}, {Kind::whole}},
        {"range starting past the end", cat, {cat}, cat, SpokenRange{5, 0}, {Kind::whole}},
        {"watch list without the text: another listed text",
         QStringLiteral("猫"),
         {QStringLiteral("ねこ")},
         QStringLiteral("ねこ"),
         std::nullopt,
         {Kind::whole}},
        {"watch list without the text: the text itself",
         QStringLiteral("猫"),
         {QStringLiteral("ねこ")},
         QStringLiteral("猫"),
         SpokenRange{0, 1},
         {}},
        {"a character outside the BMP is two units",
         yoshi,
         {yoshi},
         yoshi,
         SpokenRange{0, 2},
         {Kind::range, 0, 2}},
        {"after a character outside the BMP", yoshi, {yoshi}, yoshi, SpokenRange{2, 1}, {Kind::range, 2, 1}},
        {"an end inside a surrogate pair takes the character",
         split,
         {split},
         split,
         SpokenRange{0, 2},
         {Kind::range, 0, 3}},
        {"a start inside a surrogate pair takes the character",
         split,
         {split},
         split,
         SpokenRange{2, 1},
         {Kind::range, 1, 2}},
        {"decomposed speech against a composed watch list",
         ga,
         {ga},
         gaDecomposed,
         std::nullopt,
         {Kind::whole}},
        {"decomposed speech of the view's own text at a range",
         ga,
         {ga},
         gaDecomposed,
         SpokenRange{0, 1},
         {Kind::range, 0, 1}},
    };
    for (const auto &c : cases) {
        const KaraokeHighlight lit = karaokeHighlight(c.text, c.watch, c.speaking, c.range);
        // The fields are compared one by one, so a failure shows which of them differs. start and
        // length must be 0 for a plain or whole light too.
        EXPECT_EQ(lit.kind, c.expected.kind) << c.name;
        EXPECT_EQ(lit.start, c.expected.start) << c.name;
        EXPECT_EQ(lit.length, c.expected.length) << c.name;
    }
}

} // namespace
