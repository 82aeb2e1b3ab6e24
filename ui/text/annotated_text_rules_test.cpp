/*
 * Pins down the texts derived from one annotated token: the line above its chip, the reading and
 * root form on its card, and the item it is saved as. Each test builds tokens with tokenOf, sets
 * the further fields it needs and compares the rule's result with a literal. The tables give each
 * case a name, which is printed when it fails.
 */
#include "records/language_study.h"
#include "text/annotated_text_rules.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::annotated;

namespace {

// Root form, level and meaning keep their defaults. Without a second argument the reading is
// absent, which is a different state from a reading that is present but empty.
AnnotatedTokenDTO tokenOf(const QString &surface, std::optional<QString> reading = std::nullopt)
{
    AnnotatedTokenDTO token;
    token.surface = surface;
    token.reading = std::move(reading);
    return token;
}

TEST(AnnotatedTextRules, ReadingLinesOfChipAndCard)
{
    const struct
    {
        const char *name;
        AnnotatedTokenDTO token;
        QString chipLine;
        QString cardReading;
    } cases[] = {
        {"no reading", tokenOf(QStringLiteral("は")), QStringLiteral(" "), QString()},
        {"reading equal to the surface", tokenOf(QStringLiteral("です"), QStringLiteral("です")),
         QStringLiteral(" "), QString()},
        {"empty reading", tokenOf(QStringLiteral("猫"), QString()), QStringLiteral(" "), QString()},
        {"another reading", tokenOf(QStringLiteral("食べ"), QStringLiteral("たべ")), QStringLiteral("たべ"),
         QStringLiteral("たべ")},
    };
    // With nothing to show, the chip line is a single space while the card reading is empty, so
    // the two are not interchangeable.
    for (const auto &c : cases) {
        EXPECT_EQ(chipReadingLine(c.token), c.chipLine) << c.name;
        EXPECT_EQ(cardReading(c.token), c.cardReading) << c.name;
    }
}

TEST(AnnotatedTextRules, RootFormRowOnlyWhenItSaysMore)
{
    // One token passes through four root forms: absent, empty, equal to the surface and different
    // from it. Only the last gives a text.
    AnnotatedTokenDTO token = tokenOf(QStringLiteral("食べ"));
    EXPECT_EQ(cardRootForm(token), QString());
    token.rootForm = QString();
    EXPECT_EQ(cardRootForm(token), QString());
    token.rootForm = QStringLiteral("食べ");
    EXPECT_EQ(cardRootForm(token), QString());
    token.rootForm = QStringLiteral("食べる");
    EXPECT_EQ(cardRootForm(token), QStringLiteral("食べる"));
}

SavedItem savedWord(const QString &key, const QString &title, const QString &subtitle, const QString &meaning,
                    const QString &level)
{
    SavedItem item;
    item.key = key;
    item.title = title;
    item.subtitle = subtitle;
    item.meaning = meaning;
    item.level = level;
    return item;
}

TEST(AnnotatedTextRules, SaveArguments)
{
    // The root form is set and differs from the surface, so a save that took 食べる as key or title
    // would fail the first case.
    AnnotatedTokenDTO full = tokenOf(QStringLiteral("食べ"), QStringLiteral("たべ"));
    full.rootForm = QStringLiteral("食べる");
    full.level = QStringLiteral("N5");
    full.meaningVi = QStringLiteral("ăn");
    const struct
    {
        const char *name;
        AnnotatedTokenDTO token;
        // No value means that the token gives nothing to save.
        std::optional<SavedItem> expected;
    } cases[] = {
        {"every field: the surface as key and title, never the root form", full,
         savedWord(QStringLiteral("食べ"), QStringLiteral("食べ"), QStringLiteral("たべ"),
                   QStringLiteral("ăn"), QStringLiteral("N5"))},
        {"no reading, meaning or level", tokenOf(QStringLiteral("は")),
         savedWord(QStringLiteral("は"), QStringLiteral("は"), QString(), QString(), QString())},
        // "vocab:3" is the item of word 3: saving the token would unsave it.
        {"ASCII digits name a word by number", tokenOf(QStringLiteral("3")), std::nullopt},
        {"several ASCII digits", tokenOf(QStringLiteral("2026")), std::nullopt},
        {"full-width digits are a word", tokenOf(QStringLiteral("３")),
         savedWord(QStringLiteral("３"), QStringLiteral("３"), QString(), QString(), QString())},
        {"digits with a counter are a word", tokenOf(QStringLiteral("3つ")),
         savedWord(QStringLiteral("3つ"), QStringLiteral("3つ"), QString(), QString(), QString())},
    };
    for (const auto &c : cases)
        EXPECT_EQ(saveArguments(c.token), c.expected) << c.name;
}

} // namespace
