/*
 * Checks the card texts against fixed inputs: which word of an example sentence is marked, what
 * the reading line and the speech buttons get, and which addresses reach the browser. The link
 * test swaps the process-wide study environment for one that records addresses instead of opening
 * them, and puts the saved one back before it ends.
 */
#include "study/card_text.h"
#include "study/study_session_host.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

const QColor mark(QStringLiteral("#e05a38"));
// The exact markup exampleStyled puts around a word; its colour has to equal `mark` as
// QColor::name writes it, in lower case with six digits.
const QString open = QStringLiteral("<font color=\"#e05a38\"><u>");
const QString close = QStringLiteral("</u></font>");

struct ExampleCase
{
    const char *name;
    QString sentence;
    QString expression;
    QString reading;
    QString expected;
};

// Each row isolates one rule of the search. In the one-character row both 木 and き occur in the
// sentence, yet neither is marked, since the length limit holds for the reading as well as the
// expression. In the row of canonically equal forms the sentence holds two code points for が and
// the reading one, and the expected output carries the composed form.
TEST(CardText, ExampleHighlightMarksOneWord)
{
    const QString ga = QStringLiteral("\u304C");          // が
    const QString gaNfd = QStringLiteral("\u304B\u3099"); // か + combining voiced mark
    const ExampleCase cases[] = {
        {"expression first", QStringLiteral("学生は学生です"), QStringLiteral("学生"),
         QStringLiteral("がくせい"), open + QStringLiteral("学生") + close + QStringLiteral("は学生です")},
        {"reading when the expression is absent", QStringLiteral("がくせいです"), QStringLiteral("学生"),
         QStringLiteral("がくせい"), open + QStringLiteral("がくせい") + close + QStringLiteral("です")},
        {"a one-character expression is not looked for", QStringLiteral("木とき"), QStringLiteral("木"),
         QStringLiteral("き"), QStringLiteral("木とき")},
        {"neither occurs", QStringLiteral("猫です"), QStringLiteral("学生"), QStringLiteral("がくせい"),
         QStringLiteral("猫です")},
        {"canonically equal forms match", QStringLiteral("%1っこうへ").arg(gaNfd), QStringLiteral("学校"),
         QStringLiteral("%1っこう").arg(ga),
         open + QStringLiteral("%1っこう").arg(ga) + close + QStringLiteral("へ")},
        {"markup is escaped", QStringLiteral("<b>学生</b>"), QStringLiteral("学生"), QString(),
         QStringLiteral("&lt;b&gt;") + open + QStringLiteral("学生") + close + QStringLiteral("&lt;/b&gt;")},
        {"empty sentence", QString(), QStringLiteral("学生"), QString(), QString()},
    };
    for (const ExampleCase &c : cases)
        EXPECT_EQ(CardText::exampleStyled(c.sentence, c.expression, c.reading, mark), c.expected) << c.name;
}

TEST(CardText, ReadingLineAndSpeechText)
{
    EXPECT_EQ(CardText::readingLine(QStringLiteral("ねこ"), QStringLiteral("ねこ")), QStringLiteral(" "));
    EXPECT_EQ(CardText::readingLine(QStringLiteral("ねこ"), QStringLiteral("猫")), QStringLiteral("ねこ"));
    EXPECT_EQ(CardText::speechText(QString(), QStringLiteral("猫")), QStringLiteral("猫"));
    EXPECT_EQ(CardText::speechText(QStringLiteral("ねこ"), QStringLiteral("猫")), QStringLiteral("ねこ"));
}

TEST(CardText, OnlyAbsoluteWebAddressesWithAHostOpen)
{
    QList<QUrl> opened;
    const StudySessionHost::Environment before = StudySessionHost::environment();
    // Copied from the current environment, so only the browser differs while the test runs.
    StudySessionHost::Environment recording = before;
    recording.browser = [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    };
    StudySessionHost::setEnvironment(recording);
    // The rows cover both accepted schemes, an upper-case scheme, relative paths, other schemes,
    // an http address without a host, and empty text.
    const std::pair<const char *, bool> cases[] = {
        {"http://example.com/a?b=1&c=2", true},
        {"HTTPS://example.com", true},
        {"notes/ichi.md", false},
        {"/notes", false},
        {"javascript:alert(1)", false},
        {"mailto:an@example.com", false},
        {"http:x", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto &[url, opens] : cases) {
        opened.clear();
        EXPECT_EQ(CardText::openLink(QString::fromUtf8(url)), opens) << url;
        // The count matters beside the return value: a refused address must not have reached the
        // opener at all.
        EXPECT_EQ(opened.size(), opens ? 1 : 0) << url;
    }
    // The last check needs the saved environment to have no browser, so it has to come after this
    // restore.
    StudySessionHost::setEnvironment(before);
    // Without a browser installed nothing opens.
    EXPECT_FALSE(CardText::openLink(QStringLiteral("https://example.com")));
}

} // namespace
} // namespace tanviro
