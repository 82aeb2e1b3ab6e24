/*
 * Checks the accent analysis and the practice items that feed it accent numbers. Most tests run a
 * table of inputs through one function; contour() flattens an analysis into a short string, so
 * pitch and kernel of a whole word are compared at once. The expected English texts are the
 * untranslated source strings and hold as long as no translator is installed. The last test joins
 * the two parts by analysing a bank item with the number from its own label.
 */
#include "pitch_accent.h"
#include "practice_bank.h"

#include <gtest/gtest.h>

using namespace tanviro;

namespace {

// The morae with their pitch, e.g. "は:H* し:L" (* marks the kernel).
QString contour(const PitchAccentInfo &info)
{
    QStringList parts;
    // An analysis without morae gives an empty string.
    for (const MoraInfo &m : info.moras)
        parts.append(m.mora + QLatin1Char(':') + m.pitch +
                     (m.isAccentKernel ? QStringLiteral("*") : QString()));
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The rows cover a small kana with nothing before it (ゃちゃ), a second one in a row (ちゃゃ), and
// kanji, a space and punctuation that drop out without splitting the kana around them.
TEST(PitchAccentTest, SplitsKanaIntoMorae)
{
    const struct
    {
        QString text;
        QStringList moras;
    } cases[] = {
        {QStringLiteral("がっこう"), {"が", "っ", "こ", "う"}},
        {QStringLiteral("きょう"), {"きょ", "う"}},
        {QStringLiteral("ちゃ"), {"ちゃ"}},
        {QStringLiteral("ゃちゃ"), {"ゃ", "ちゃ"}},
        {QStringLiteral("ちゃゃ"), {"ちゃ", "ゃ"}},
        {QStringLiteral("学校 がっ!こう"), {"が", "っ", "こ", "う"}},
        {QStringLiteral("ラーメン"), {"ラ", "ー", "メ", "ン"}},
        {QStringLiteral("か\u3099"), {"か\u3099"}}, // a kana with a combining mark is one character
        {QStringLiteral("abc"), {}},
    };
    // The input is printed on failure because the rows share one assertion.
    for (const auto &c : cases)
        EXPECT_EQ(PitchAccent::splitIntoMoras(c.text), c.moras) << c.text.toStdString();
}

// Besides plain table lookups, the rows pin down the limits. かさね with 5 is cut to its three morae
// and is tail-high; ひ with 3 is cut to 1 and is head-high, not tail-high. 箸 with 0 is flat
// although its record says 1, because an override beats the tables. にほん has no reading, so the
// written form supplies the morae.
TEST(PitchAccentTest, AnalysesHomophonesCommonWordsAndOverrides)
{
    const struct
    {
        QString expression, reading;
        // `{}` leaves the choice to the tables, which differs from 0, a demand for a flat pattern.
        std::optional<int> override;
        PitchPatternType type;
        int number;
        QString labelJp;
        QString contour;
        QChar particle;
        // Expected for the three はし words found in the homophone table. 端 has one even though it
        // is flat, while 箸 with an override has none.
        std::optional<QString> note;
    } cases[] = {
        {"箸",
         "はし",
         {},
         PitchPatternType::atamadaka,
         1,
         "頭高型 [1]",
         "は:H* し:L",
         'L',
         QStringLiteral("Homophone contrast: Eating chopsticks (H-L)")},
        {"橋",
         "はし",
         {},
         PitchPatternType::odaka,
         2,
         "尾高型 [2]",
         "は:L し:H*",
         'L',
         QStringLiteral("Homophone contrast: Bridge over the river (L-H, particle drops to L)")},
        {"端",
         "はし",
         {},
         PitchPatternType::heiban,
         0,
         "平板型 [0]",
         "は:L し:H",
         'H',
         QStringLiteral("Homophone contrast: Edge, corner (L-H, particle stays H)")},
        {"学校", "がっこう", {}, PitchPatternType::heiban, 0, "平板型 [0]", "が:L っ:H こ:H う:H", 'H', {}},
        {"先生",
         "せんせい",
         {},
         PitchPatternType::nakadaka,
         3,
         "中高型 [3]",
         "せ:L ん:H せ:H* い:L",
         'L',
         {}},
        {"大きい",
         "おおきい",
         {},
         PitchPatternType::nakadaka,
         3,
         "中高型 [3]",
         "お:L お:H き:H* い:L",
         'L',
         {}},
        {"今日", "きょう", {}, PitchPatternType::atamadaka, 1, "頭高型 [1]", "きょ:H* う:L", 'L', {}},
        {"", "かさね", 5, PitchPatternType::odaka, 3, "尾高型 [3]", "か:L さ:H ね:H*", 'L', {}},
        {"箸", "はし", 0, PitchPatternType::heiban, 0, "平板型 [0]", "は:L し:H", 'H', {}},
        {"にほん", "", {}, PitchPatternType::heiban, 0, "平板型 [0]", "に:L ほ:H ん:H", 'H', {}},
        {"日", "ひ", 3, PitchPatternType::atamadaka, 1, "頭高型 [1]", "ひ:H*", 'L', {}},
        // A negative override falls back to the tables.
        {"先生",
         "せんせい",
         -1,
         PitchPatternType::nakadaka,
         3,
         "中高型 [3]",
         "せ:L ん:H せ:H* い:L",
         'L',
         {}},
    };
    for (const auto &c : cases) {
        // Names the word in every failure of this pass, since the checks below are the same for
        // each row.
        SCOPED_TRACE((c.expression + QLatin1Char('/') + c.reading).toStdString());
        const PitchAccentInfo info = PitchAccent::analyze(c.expression, c.reading, c.override);
        EXPECT_EQ(info.type, c.type);
        EXPECT_EQ(info.pitchNumber, c.number);
        EXPECT_EQ(info.typeLabelJp, c.labelJp);
        EXPECT_EQ(contour(info), c.contour);
        EXPECT_EQ(info.particlePitch, c.particle);
        EXPECT_EQ(info.pairNoteVi, c.note);
    }
}

TEST(PitchAccentTest, LabelsAndTheEmptyReading)
{
    const PitchAccentInfo flat = PitchAccent::analyze("学校", "がっこう");
    EXPECT_EQ(flat.typeLabelVi, "Flat (Heiban)");

    // The 3 shows that the %1 in the description is filled in with the accent number.
    const PitchAccentInfo mid = PitchAccent::analyze("先生", "せんせい");
    EXPECT_EQ(mid.descriptionVi,
              "Mora 1 low, high until mora 3, then DROPS LOW. A following particle stays LOW.");

    // The written form stands in for the empty reading, but 学校 has no kana, so no morae remain and
    // the fallback result is returned.
    const PitchAccentInfo empty = PitchAccent::analyze("学校", "");
    EXPECT_EQ(empty.type, PitchPatternType::heiban);
    EXPECT_EQ(empty.typeLabelVi, "Flat");
    EXPECT_EQ(empty.typeLabelJp, "平板型 [0]");
    EXPECT_EQ(empty.descriptionVi, "Flat pitch, no drop.");
    EXPECT_TRUE(empty.moras.isEmpty());
    EXPECT_EQ(empty.particlePitch, 'H');
    EXPECT_FALSE(empty.pairNoteVi);
}

// QHash keeps one entry per key, so a reading entered twice would lower the size and fail here.
// Adding a word means changing the number.
TEST(PitchAccentTest, TablesAreComplete)
{
    EXPECT_EQ(PitchAccent::commonVocabPitch().size(), 56);
    EXPECT_EQ(PitchAccent::minimalPairs().size(), 10);
}

// A label gives a number when its last "[" and last "]" enclose an optional sign and digits. "A
// [1] B [2]" therefore gives 2, "] [" gives none because the brackets are in the wrong order, and
// "[ 4]" gives none because of the blank.
TEST(PracticeBankTest, PitchNumberOfLabels)
{
    const struct
    {
        QString label;
        std::optional<int> number;
    } cases[] = {
        {"Atamadaka [1] (H-L)", 1}, {"Heiban [0]", 0}, {"Heiban", {}}, {"[]", {}},   {"[x]", {}}, {"] [", {}},
        {"A [1] B [2]", 2},         {"[-3]", -3},      {"[+4]", 4},    {"[ 4]", {}}, {"[-]", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PracticeBank::pitchNumberOf(c.label), c.number) << c.label.toStdString();
}

TEST(PracticeBankTest, ItemsCarryTheirAccentNumbersAndCategories)
{
    const QList<PracticeItem> &items = PracticeBank::items();
    ASSERT_EQ(items.size(), 13);
    // In the order of the items, so inserting or moving an item means editing this list too. An
    // item whose label cannot be parsed has no number and matches none of these, not even 0.
    const int expected[] = {0, 0, 0, 1, 2, 0, 2, 1, 0, 1, 2, 4, 2};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(items[i].id, i + 1);
        EXPECT_EQ(items[i].pitchNumber(), expected[i]);
        // Categories are compared as display texts, so an item must use exactly the text that
        // categories() lists.
        EXPECT_TRUE(PracticeBank::categories().contains(items[i].category));
    }
    EXPECT_EQ(PracticeBank::categories().size(), 6);

    // The bridge, analysed with its own number, is tail-high on は し.
    const PracticeItem &bridge = items[10];
    // Passing the item's number makes it an override: 2 on the two morae of はし is tail-high
    // without any table lookup.
    const PitchAccentInfo info = PitchAccent::analyze(bridge.kanji, bridge.kana, bridge.pitchNumber());
    EXPECT_EQ(info.type, PitchPatternType::odaka);
    EXPECT_EQ(contour(info), "は:L し:H*");
}
