#include "text/search_text.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

TEST(SearchText, TrimTakesSpacesAndTabsButKeepsLineBreaks)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u" \t a b \t ", u"a b"},
        {u"\u3000漢字\u00a0", u"漢字"}, // ideographic and no-break spaces
        {u" \n a \n ", u"\n a \n"},
        {u"\u2028a", u"\u2028a"}, // a line separator is a break, not a space
        {u" \t ", u""},
        {u"", u""},
    };
    for (const auto &[text, trimmed] : cases)
        EXPECT_EQ(trimSpacesAndTabs(QString::fromUtf16(text)), QString::fromUtf16(trimmed))
            << QString::fromUtf16(text).toStdString();
}

TEST(SearchText, QueryIsTheTrimInLowerCaseAndComposed)
{
    EXPECT_EQ(searchQuery(QStringLiteral("\t  Lesson 3\u3000")), QStringLiteral("lesson 3"));
    EXPECT_EQ(searchQuery(QStringLiteral("NƯỚC")), QStringLiteral("nước"));
    EXPECT_EQ(searchQuery(QStringLiteral("\nA")), QStringLiteral("\na"));
    // A decomposed capital becomes the one composed small letter.
    EXPECT_EQ(searchQuery(QString::fromUtf16(u"PHA\u0301P")), QString::fromUtf16(u"ph\u00e1p"));
}

TEST(SearchText, MatchComposesAndLowerCasesBothSidesButKeepsAccents)
{
    struct Case
    {
        const char16_t *text;
        const char16_t *typed;
        bool matches;
    };
    const Case cases[] = {
        {u"Ngữ pháp", u"pháp", true},
        {u"Ngữ pháp", u"pha\u0301p", true},            // the query typed decomposed
        {u"Ngu\u031b\u0303 pha\u0301p", u"ngữ", true}, // the text stored decomposed
        {u"Ngữ pháp", u"PHA\u0301P", true},            // decomposed capitals
        {u"NGỮ PHÁP", u"ngữ", true},
        {u"Ngữ pháp", u"phap", false}, // an accent is not folded away
        {u"Ngữ pháp", u"phạp", false}, // nor changed for another
        {u"Ngữ phap", u"pháp", false},
        {u"食べる", u"たべる", false}, // kana and kanji stay apart
        {u"Ngữ pháp", u" \t", true},   // a blank query keeps everything
        {u"", u"", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(searchMatches(QString::fromUtf16(c.text), searchQuery(QString::fromUtf16(c.typed))),
                  c.matches)
            << QString::fromUtf16(c.text).toStdString() << " / " << QString::fromUtf16(c.typed).toStdString();
}

TEST(SearchText, SameTextIsCanonicalEqualityThatKeepsCase)
{
    EXPECT_TRUE(sameText(QString::fromUtf16(u"pha\u0301p"), QString::fromUtf16(u"ph\u00e1p")));
    EXPECT_TRUE(sameText(QString::fromUtf16(u"か\u3099"), QStringLiteral("が")));
    EXPECT_FALSE(sameText(QStringLiteral("Pháp"), QStringLiteral("pháp")));
    EXPECT_FALSE(sameText(QStringLiteral("pháp"), QStringLiteral("phap")));
    EXPECT_EQ(canonicalText(QString::fromUtf16(u"pha\u0301p")), QString::fromUtf16(u"ph\u00e1p"));
}

} // namespace
} // namespace tanviro
