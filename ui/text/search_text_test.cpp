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

TEST(SearchText, QueryIsTheTrimLowerCased)
{
    EXPECT_EQ(searchQuery(QStringLiteral("\t  Lesson 3\u3000")), QStringLiteral("lesson 3"));
    EXPECT_EQ(searchQuery(QStringLiteral("NƯỚC")), QStringLiteral("nước"));
    EXPECT_EQ(searchQuery(QStringLiteral("\nA")), QStringLiteral("\na"));
}

} // namespace
} // namespace tanviro
