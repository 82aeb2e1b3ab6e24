#include "changed_readings.h"
#include "everyday_text.h"
#include "everyday_text_places.h"
#include "judged_rows.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

#include <initializer_list>

// Every reading the rules change from MeCab's over a body of everyday text
// (everyday_text/*.txt, one sentence or short passage a line), listed beside
// it (everyday_text/changed_readings.tsv): a rule that catches a sentence shows
// here first, and its new lines are read before the listing takes them.

using namespace tanviro::reading_test;

namespace {

// The listing's head: what its lines hold.
constexpr char changedReadingsHead[] =
    "# Every word of the everyday text whose reading the rules change from MeCab's own, one a line, in the\n"
    "# order of the files and their lines: file, sentence, word (#2 where it stands the second time in the\n"
    "# sentence, …), MeCab's reading, the rules' reading and the signs that read it, apart by tabs. A\n"
    "# space parts the words of a reading, \"-\" is a word without one. Written by the test of this\n"
    "# listing into the build tree.\n";

// The lines of the listing for `file` of the everyday text.
QStringList changedReadingLines(const EverydayFile &file)
{
    QStringList lines;
    for (const QString &sentence : file.sentences) {
        for (const ChangedReading &change : changedReadings(sentence)) {
            const QString word =
                change.place == 1 ? change.word : change.word + QStringLiteral("#%1").arg(change.place);
            lines.append(
                QStringList{file.name, sentence, word, change.mecab, change.rules, change.signs}.join(
                    QLatin1Char('\t')));
        }
    }
    return lines;
}

// The listing's lines in `text`, its head and blank lines left out.
QStringList listedChanges(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1Char('#')))
            lines.append(line);
    }
    return lines;
}

// The lines of `lines` that `others` lacks (each as often as it stands there
// more than in `others`), in their order.
QStringList linesMissingFrom(const QStringList &lines, const QStringList &others)
{
    QHash<QString, int> counts;
    for (const QString &line : others)
        ++counts[line];
    QStringList missing;
    for (const QString &line : lines) {
        if (counts.value(line) > 0)
            --counts[line];
        else
            missing.append(line);
    }
    return missing;
}

// What a line says the reading of: its file, sentence and word.
QString changedWordOf(const QString &line)
{
    return line.section(QLatin1Char('\t'), 0, 2);
}

// `lines` one a line, indented, each after `mark`.
std::string indented(const QStringList &lines, const QString &mark = QString())
{
    QString out;
    for (const QString &line : lines)
        out += QStringLiteral("  ") + mark + line + QLatin1Char('\n');
    return out.toStdString();
}

} // namespace

// A stretch the rules read otherwise, by the span of text it covers, whether
// they join MeCab's words or split them, with the signs that read it (each
// names one rule); words joined and read as MeCab read them apart are no
// change.
TEST(ChangedReadingsTest, StretchesTheRulesReadOtherwise)
{
    struct Row
    {
        const char *text;
        std::initializer_list<ChangedReading> changes;
    };
    const Row rows[] = {
        {"鉛筆を一本ください", {{"一本", 1, "いち ほん", "いっぽん", "numberAndCounter"}}},
        {"一本、また一本",
         {{"一本", 1, "いち ほん", "いっぽん", "numberAndCounter"},
          {"一本", 2, "いち ほん", "いっぽん", "numberAndCounter"}}},
        {"本を三冊買った", {}},
        {"駅から歩いて十分のアパート", {{"十分の", 1, "じゅう ぶんの", "じゅっぷん の", "minutesBeforeNo"}}},
        // A number a split cut out keeps the split's sign when the number rule
        // joins it with its counter.
        {"会議は十分で終わります", {{"十分", 1, "じゅうぶん", "じゅっぷん", "countsMinutes"}}},
        // A stretch read by two rules names both.
        {"一日中風が強い", {{"中風", 1, "ちゅうぶ", "じゅう かぜ", "spanWhole afterTimeOrActivity"}}},
        {"窓が開いている", {{"開い", 1, "ひらい", "あい", "opensForUse"}}},
    };
    for (const Row &row : rows) {
        const QList<ChangedReading> changes = changedReadings(QString::fromUtf8(row.text));
        ASSERT_EQ(changes.size(), qsizetype(row.changes.size())) << row.text;
        qsizetype i = 0;
        for (const ChangedReading &expected : row.changes) {
            const ChangedReading &change = changes[i++];
            EXPECT_EQ(change.word, expected.word) << row.text;
            EXPECT_EQ(change.place, expected.place) << row.text;
            EXPECT_EQ(change.mecab, expected.mecab) << row.text;
            EXPECT_EQ(change.rules, expected.rules) << row.text;
            EXPECT_EQ(change.signs, expected.signs) << row.text;
        }
    }
}

// The rules read the everyday text as its listing says; any line added,
// removed or changed is printed, and today's listing is written into the
// build tree to be read and taken.
TEST(ChangedReadingsTest, TheEverydayTextReadsAsItsListingSays)
{
    const QList<EverydayFile> files = everydayText(QString::fromUtf8(everydayTextFolder));
    ASSERT_FALSE(files.isEmpty()) << "no everyday text in " << everydayTextFolder;
    QStringList today;
    for (const EverydayFile &file : files)
        today += changedReadingLines(file);

    const QString copy = QString::fromUtf8(everydayListingCopy);
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate)) << everydayListingCopy;
    written.write(changedReadingsHead);
    for (const QString &line : today)
        written.write((line + QLatin1Char('\n')).toUtf8());
    written.close();

    const QString listingPath =
        QString::fromUtf8(everydayTextFolder) + QStringLiteral("/changed_readings.tsv");
    const QStringList listed = listedChanges(textOfFile(listingPath));
    const QStringList gone = linesMissingFrom(listed, today);
    const QStringList come = linesMissingFrom(today, listed);
    if (gone.isEmpty() && come.isEmpty())
        return;

    // A word of a sentence in both is a reading that changed.
    QStringList changed, changedBefore, added, removed;
    for (const QString &line : come) {
        const auto before = std::find_if(gone.cbegin(), gone.cend(), [&](const QString &old) {
            return changedWordOf(old) == changedWordOf(line);
        });
        if (before == gone.cend()) {
            added.append(line);
            continue;
        }
        changedBefore.append(*before);
        changed << QStringLiteral("- ") + *before << QStringLiteral("+ ") + line;
    }
    for (const QString &line : gone) {
        if (!changedBefore.contains(line))
            removed.append(line);
    }
    ADD_FAILURE() << "The rules read the everyday text otherwise than " << listingPath.toStdString()
                  << " says.\n"
                  << (changed.isEmpty() ? "" : "Changed (as listed, then today):\n") << indented(changed)
                  << (added.isEmpty() ? "" : "Added (a reading the rules now change):\n")
                  << indented(added, QStringLiteral("+ "))
                  << (removed.isEmpty() ? "" : "Removed (a reading the rules no longer change):\n")
                  << indented(removed, QStringLiteral("- ")) << "Today's listing is " << everydayListingCopy
                  << ". Read every line above; where each reads right, take it:\n  cp " << everydayListingCopy
                  << " " << listingPath.toStdString();
}

// MeCab's misreadings found in the everyday text that no rule mends stand in
// the known misses under everyday_text/ with why: each names a line of the
// everyday text, and its word reads there as listed (a mend that makes it
// read right drops its line).
TEST(ChangedReadingsTest, TheEverydayTextsKnownMissesReadAsListed)
{
    const QList<EverydayFile> files = everydayText(QString::fromUtf8(everydayTextFolder));
    const QString under = QStringLiteral("everyday_text/");
    const QList<std::pair<QString, Miss>> listed = KnownMisses().listedUnder(under);
    EXPECT_FALSE(listed.isEmpty());
    for (const auto &[key, miss] : listed) {
        const QString file = key.section(u'\t', 0, 0).mid(under.size());
        const QString text = key.section(u'\t', 1, 1);
        const QString span = key.section(u'\t', 2, 2);
        const bool stands = std::any_of(files.cbegin(), files.cend(), [&](const EverydayFile &everyday) {
            return everyday.name == file && everyday.sentences.contains(text);
        });
        EXPECT_TRUE(stands) << key.toStdString() << ": no such line of the everyday text";
        const std::optional<QString> read =
            spanReading(text, readMorphemes(text).value_or(QList<Morpheme>()), span);
        EXPECT_EQ(read.value_or(QStringLiteral("(not words of its own)")), miss.read)
            << key.toStdString() << ": reads otherwise than listed (" << miss.reason.toStdString() << ")";
    }
}
