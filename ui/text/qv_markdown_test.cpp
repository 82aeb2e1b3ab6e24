/*
 * Checks qvMarkdown by comparing its whole output, as UTF-8, with the expected styled text: marks
 * that pair up, marks that stay as written, escaped markup and kept white space. The tables use
 * non-fatal checks, so one failing row does not hide the rows after it.
 */
#include "text/qv_markdown.h"

#include <gtest/gtest.h>

using tanviro::qvMarkdown;

namespace {

// In ***both*** the outer pair is taken two wide: an opening run of three may be closed by a run
// of three, whose last two marks end the bold. What is left inside, *both*, is read again as
// italic.
TEST(QvMarkdown, InlineMarks)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"plain words", "plain words"},
        {"**strong** and __strong__", "<b>strong</b> and <b>strong</b>"},
        {"*em* and _em_", "<i>em</i> and <i>em</i>"},
        {"***both***", "<b><i>both</i></b>"},
        {"*a **b** c*", "<i>a <b>b</b> c</i>"},
        {"**outer *inner* outer**", "<b>outer <i>inner</i> outer</b>"},
        {"~~gone~~", "<s>gone</s>"},
        {"`a*b*c`", "<font face=\"monospace\">a*b*c</font>"},
        {"``x`y``", "<font face=\"monospace\">x`y</font>"},
        {"[learn](https://example.com)", "<a href=\"https://example.com\">learn</a>"},
        {"see [note](notes/ichi.md) here", "see <a href=\"notes/ichi.md\">note</a> here"},
        {"[q](http://x.vn/a\"b'c<d>?e=1&f=2)", "<a href=\"http://x.vn/a%22b%27c%3Cd%3E?e=1&f=2\">q</a>"},
        {"[**bold** link](https://x.vn)", "<a href=\"https://x.vn\"><b>bold</b> link</a>"},
        {"![a cat](http://example.com/cat.png)", "a cat"},
        {"[[nested] text](x)", "<a href=\"x\">[nested] text</a>"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(qvMarkdown(QString::fromUtf8(in)).toStdString(), out) << in;
}

TEST(QvMarkdown, UnmatchedAndEscapedMarksShowAsWritten)
{
    // A mark stays when no partner closes it, when a space follows it (a * b), or when an
    // underscore comes after a letter (snake_case). A single tilde stays too, as strike needs two.
    const std::pair<const char *, const char *> cases[] = {
        {"**open", "**open"},           {"a * b * c", "a * b * c"}, {"snake_case_name", "snake_case_name"},
        {"\\*not em\\*", "*not em*"},   {"`unclosed", "`unclosed"}, {"[text](unclosed", "[text](unclosed"},
        {"[no target]", "[no target]"}, {"~single~", "~single~"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(qvMarkdown(QString::fromUtf8(in)).toStdString(), out) << in;
}

TEST(QvMarkdown, MarkupIsEscapedEverywhere)
{
    const std::pair<const char *, const char *> cases[] = {
        {"<img src=\"http://x/y.png\">", "&lt;img src=&quot;http://x/y.png&quot;&gt;"},
        {"**<b>&amp;</b>**", "<b>&lt;b&gt;&amp;amp;&lt;/b&gt;</b>"},
        {"`<a href='x'>`", "<font face=\"monospace\">&lt;a href=&#39;x&#39;&gt;</font>"},
        // Kept as a link: opening it is refused where it is clicked.
        {"[<i>x</i>](javascript:alert(1))", "<a href=\"javascript:alert(1)\">&lt;i&gt;x&lt;/i&gt;</a>"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(qvMarkdown(QString::fromUtf8(in)).toStdString(), out) << in;
}

TEST(QvMarkdown, WhiteSpaceIsKept)
{
    EXPECT_EQ(qvMarkdown("one\ntwo"), "one<br>two");
    // The first space follows a letter and stays plain; the second follows a space and becomes
    // non-breaking, or the two would show as one.
    EXPECT_EQ(qvMarkdown("a  b"), "a &nbsp;b");
    EXPECT_EQ(qvMarkdown(" lead"), "&nbsp;lead");
    EXPECT_EQ(qvMarkdown(QStringLiteral("山 = *mountain*\n\n川")),
              QStringLiteral("山 = <i>mountain</i><br><br>川"));
}

} // namespace
